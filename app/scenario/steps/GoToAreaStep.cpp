// {"go_to_area": "OCEAN"}: chooses an area at the map's entrance, as an area
// card's enter button does (LevelEntry.GoToOtherArea), by its MAP_TYPE name,
// then runs one frame. Cannot run on a scene without an entrance.
#include "app/scenario/ScenarioContext.h"
#include "app/scenario/ScenarioStep.h"
#include "levelflow/MapType.h"
#include "world/LevelEntry.h"

namespace app::scenario {
namespace {

class GoToAreaStep : public ScenarioStep {
public:
    bool Parse(const nlohmann::json& s, std::string& error) override {
        if (!OnlyKeys(s, "go_to_area", {}, error)) return false;
        std::string name = s["go_to_area"].is_string() ? s["go_to_area"].get<std::string>() : std::string();
        for (int t = 0; t <= levelflow::MAP_TYPE::MAIN_MAP; ++t)
            if (name == levelflow::MAP_TYPE::Name(t) && t != levelflow::MAP_TYPE::LEVEL && t != levelflow::MAP_TYPE::STARTSCENE &&
                t != levelflow::MAP_TYPE::BONUS) {
                map_type = t;
                return true;
            }
        error = "\"go_to_area\" is an area's MAP_TYPE name: TOWN, OCEAN, SUBURBS, FARM, WESTERN, WINTER or MAIN_MAP";
        return false;
    }
    StepResult Run(ScenarioContext& ctx) override {
        world::LevelEntry* entry = world::LevelEntry::itself;
        if (!entry) return StepResult::Failed("the scene has no area entrance", StepResult::CANNOT_RUN);
        entry->GoToOtherArea(map_type);
        ctx.Step();
        StepResult r;
        r.record["go_to_area"] = levelflow::MAP_TYPE::Name(map_type);
        return r;
    }

private:
    int map_type = 0;
};

SLIDEHAUL_SCENARIO_STEP("go_to_area", GoToAreaStep);

}  // namespace
}  // namespace app::scenario
