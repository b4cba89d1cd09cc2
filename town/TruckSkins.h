// The saved list of every showroom truck's data, in showroom order, kept as
// {"trucks":[{"map_constraint":..,"unlocked_with_map":..,"truck_cost":..,"is_unlocked":..}, ...]}
// under the saved-data key "trucks_unlocked". Position identifies the truck.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "town/TruckData.h"

namespace town {

class TruckSkins {
public:
    static constexpr const char* TRUCKS_UNLOCKED_KEY = "trucks_unlocked";
    static constexpr const char* DEFAULT_TRUCK = "truck_03";

    std::vector<TruckData> trucks;

    TruckSkins() = default;
    explicit TruckSkins(std::vector<TruckData> data) : trucks(std::move(data)) {}

    // The stored list, or none when nothing usable is stored (missing, not
    // JSON, no "trucks" list). A stored entry that is not a truck object
    // keeps nothing of its own.
    static std::optional<std::vector<TruckData>> Parse(const std::string& text);
    // The stored list laid over the scene's trucks by position: a stored
    // entry gives only whether the truck is owned (its price and area are
    // the scene's), trucks added since come with the scene's data, entries
    // beyond the scene's trucks are dropped.
    static TruckSkins Merge(const std::vector<TruckData>& scene_trucks, const std::vector<TruckData>& stored);
    std::string ToJson() const;
};

}  // namespace town
