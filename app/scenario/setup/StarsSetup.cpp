// "stars": {"Level_001": 3, "Level_002": {"stars": 2, "area": "SUBURBS"}}:
// star records of levels already played (the area defaults to SUBURBS).
#include "app/scenario/ScenarioSetupItem.h"
#include "levelflow/LevelsStarData.h"

namespace app::scenario {
namespace {

// Puts star records into the saved level data. Parse turns each entry, a bare count or an object,
// into a Record, and Apply merges those into the loaded data and stores it, so Parse has to
// succeed first.
class StarsSetup : public ScenarioSetupItem {
public:
    static constexpr const char* DEFAULT_AREA = "SUBURBS";

    bool Parse(const nlohmann::json& v, std::string& error) override {
        if (!v.is_object()) {
            error = "an object of level names and star counts";
            return false;
        }
        for (auto& [level, record] : v.items()) {
            Record r{level, 0, DEFAULT_AREA};
            // An object without "stars" yields null here, which the integer test below rejects.
            const nlohmann::json& stars = record.is_object() ? record.value("stars", nlohmann::json()) : record;
            // The integer test comes first because get<int64_t>() throws on text or null. A count
            // written as 3.0 is refused too, being a floating-point value.
            if (!stars.is_number_integer() || stars.get<int64_t>() < 0 || stars.get<int64_t>() > 3 ||
                (record.is_object() && record.contains("area") && !record["area"].is_string())) {
                error = "\"" + level + "\" is a star count from 0 to 3, or {\"stars\": N, \"area\": NAME}";
                return false;
            }
            r.stars = stars.get<int>();
            if (record.is_object() && record.contains("area")) r.area = record["area"].get<std::string>();
            records.push_back(r);
        }
        return true;
    }
    void Apply() override {
        levelflow::LevelsStarData data = levelflow::LevelsStarData::Load();
        for (const Record& r : records) {
            // An existing record changes only its star count and keeps its area; r.area is used
            // just for levels without a record.
            if (levelflow::LevelData* d = data.GetLevelDataByName(r.level)) d->stars_collected = r.stars;
            else data.SetLevelData(r.level, r.stars, r.area);
        }
        data.Store();
    }

private:
    struct Record {
        std::string level;
        int stars;
        std::string area;
    };
    std::vector<Record> records;
};

SLIDEHAUL_SCENARIO_SETUP("stars", StarsSetup);

}  // namespace
}  // namespace app::scenario
