/*
 * Keeps star records in a list and converts them to and from JSON text in the saved data. Load
 * reads the text through FromJson, lookups and appends work in memory, and changes reach the saved
 * data only when Store is called. The list is optional: it is absent until a readable record array
 * or a first SetLevelData creates it, and the methods treat absent as no records.
 */
#include "levelflow/LevelsStarData.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "levelflow/MapType.h"
#include "platform/core/Log.h"
#include "services/SavedData.h"

namespace levelflow {

// The pointer goes into the vector, so a later SetLevelData can leave it dangling when the vector
// grows. With duplicate names the oldest record is returned.
LevelData* LevelsStarData::GetLevelDataByName(const std::string& name) {
    if (!level_stars_data) return nullptr;
    for (LevelData& d : *level_stars_data)
        if (d.level_name == name) return &d;
    return nullptr;
}

void LevelsStarData::SetLevelData(const std::string& name, int stars, const std::string& area) {
    if (!level_stars_data) level_stars_data.emplace();
    level_stars_data->push_back({name, stars, area});
}

// Matches by area name, not number: records of 3 and 2 stars stored under FARM give 5 for area 3.
int LevelsStarData::ReturnAreaStarsCollected(int area) const {
    if (!level_stars_data) return 0;
    const std::string area_name = MAP_TYPE::Name(area);
    int sum = 0;
    for (const LevelData& d : *level_stars_data)
        if (d.area_name == area_name) sum += d.stars_collected;
    return sum;
}

// ordered_json keeps members in insertion order; plain json would sort them and put area_name
// first.
std::string LevelsStarData::ToJson() const {
    nlohmann::ordered_json records = nlohmann::ordered_json::array();
    if (level_stars_data)
        for (const LevelData& d : *level_stars_data) {
            nlohmann::ordered_json r;
            r["level_name"] = d.level_name;
            r["stars_collected"] = d.stars_collected;
            r["area_name"] = d.area_name;
            records.push_back(std::move(r));
        }
    nlohmann::ordered_json doc;
    doc["level_stars_data"] = std::move(records);
    return doc.dump();
}

LevelsStarData LevelsStarData::FromJson(const std::string& text) {
    LevelsStarData out;
    if (text.empty()) return out;
    // The false turns off parse exceptions, so bad text comes back as a discarded value.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        platform::Log::Error("LevelsStarData: unreadable star records, starting from none");
        return out;
    }
    auto it = doc.find("level_stars_data");
    if (it == doc.end() || !it->is_array()) return out;
    out.level_stars_data.emplace();
    int clamped = 0;
    for (const auto& r : *it) {
        if (!r.is_object()) continue;
        auto name = r.find("level_name");
        auto stars = r.find("stars_collected");
        if (name == r.end() || !name->is_string() || stars == r.end() || !stars->is_number()) continue;
        LevelData d;
        d.level_name = name->get<std::string>();
        // Compared as a double first: a stored value may lie beyond int.
        const double count = stars->get<double>();
        if (count < 0 || count > MAX_STARS) ++clamped;
        // A stored 7 becomes 3 and -1 becomes 0; clamping before the cast keeps the value inside
        // int.
        d.stars_collected = static_cast<int>(std::clamp(count, 0.0, static_cast<double>(MAX_STARS)));
        if (auto area = r.find("area_name"); area != r.end() && area->is_string()) d.area_name = area->get<std::string>();
        out.level_stars_data->push_back(std::move(d));
    }
    if (clamped)
        platform::Log::Warning("LevelsStarData: " + std::to_string(clamped) + " star records held a count outside 0.." +
                               std::to_string(MAX_STARS) + " and were clamped");
    return out;
}

LevelsStarData LevelsStarData::Load() {
    return FromJson(Pebblin::SavedData::GetJSON(LEVELS_STARS_DATA_KEY, std::string()));
}

void LevelsStarData::Store() const {
    Pebblin::SavedData::SetJSON(LEVELS_STARS_DATA_KEY, ToJson());
    Pebblin::SavedData::Save();
}

}  // namespace levelflow
