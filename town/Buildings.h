// The saved record of the build map: every building placed, in build order,
// as {"buildings":[{"bName":"...","bPlaceholder":"..."}, ...]} under the
// saved-data key "buildings".
#pragma once

#include <string>
#include <vector>

namespace town {

struct Building {
    std::string bName;         // the building's object name (resource "Buildings/" + bName)
    std::string bPlaceholder;  // the plot's object name
};

class Buildings {
public:
    static constexpr const char* BUILDINGS_KEY = "buildings";

    std::vector<Building> buildings;

    // Missing, empty or unreadable data is an empty record; an entry without
    // both names is left out (and logged), the others are kept.
    static Buildings Parse(const std::string& text);
    static Buildings Load();
    std::string ToJson() const;
    // Appends a record and saves at once. When the saved data cannot be
    // written the record is taken back and false returned.
    bool AddBuilding(const std::string& building_name, const std::string& placeholder);
    // Appends a record to the saved data without saving (a purchase saves
    // it with the payment), and takes the last one back.
    void Record(const std::string& building_name, const std::string& placeholder);
    void TakeBackLast();
    // True when a building of that name stands on some plot.
    bool Has(const std::string& building_name) const;
};

}  // namespace town
