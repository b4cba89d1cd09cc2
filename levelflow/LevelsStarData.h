// The star records of every level played, in order of creation, as kept in
// the saved data under LEVELS_STARS_DATA_KEY. The text is
//   {"level_stars_data":[{"level_name":"Level_001","stars_collected":3,"area_name":"SUBURBS"},...]}
// written compactly with the members in that order.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "levelflow/LevelData.h"

namespace levelflow {

class LevelsStarData {
public:
    static constexpr const char* LEVELS_STARS_DATA_KEY = "levels_stars_data_key";
    // A level gives one to three stars; a record holds 0 to 3.
    static constexpr int MAX_STARS = 3;

    std::optional<std::vector<LevelData>> level_stars_data;

    LevelData* GetLevelDataByName(const std::string& name);
    // Appends a record; never replaces one (callers look up first).
    void SetLevelData(const std::string& name, int stars, const std::string& area);
    int ReturnAreaStarsCollected(int area) const;

    std::string ToJson() const;
    // A missing, empty or unreadable text gives an empty record set; records
    // that are not well formed are skipped so the others survive, and star
    // counts outside 0..MAX_STARS are clamped (one log line).
    static LevelsStarData FromJson(const std::string& text);
    // The record set in the saved data, and writing it back (with a save).
    static LevelsStarData Load();
    void Store() const;
};

}  // namespace levelflow
