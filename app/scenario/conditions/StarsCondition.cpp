// {"stars": "Level_001", "equals": 3}: the best stars of a level in the star
// records of the saved data; null when the level has no record.
#include "app/scenario/ScenarioCondition.h"
#include "levelflow/LevelsStarData.h"

namespace app::scenario {
namespace {

class StarsCondition : public ScenarioCondition {
public:
    Observation Observe(ScenarioContext&) const override {
        levelflow::LevelsStarData data = levelflow::LevelsStarData::Load();
        levelflow::LevelData* d = data.GetLevelDataByName(argument.get<std::string>());
        return {d ? nlohmann::json(d->stars_collected) : nlohmann::json(), {}};
    }
};

SLIDEHAUL_SCENARIO_CONDITION("stars", StarsCondition);

}  // namespace
}  // namespace app::scenario
