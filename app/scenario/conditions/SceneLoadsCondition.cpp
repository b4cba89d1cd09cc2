// {"scene_loads": "Level_001", "equals": 2}: how many times a scene of that
// name or path became the active one since the scenario started (restarts
// and reloads of the same scene count). With no comparison, at least once.
#include "app/scenario/CountingCondition.h"
#include "app/scenario/ScenarioContext.h"

namespace app::scenario {
namespace {

class SceneLoadsCondition : public CountingCondition {
public:
    Observation Observe(ScenarioContext& ctx) const override {
        const std::string scene = argument.get<std::string>();
        int count = 0;
        for (const SceneLoad& l : ctx.SceneLoads()) count += l.name == scene || l.path == scene;
        return {count, {}};
    }
};

SLIDEHAUL_SCENARIO_CONDITION("scene_loads", SceneLoadsCondition);

}  // namespace
}  // namespace app::scenario
