// {"swipe": "Sheep", "direction": "right"}: waits until the level accepts
// play, then presses on the sliding object's screen point (from the camera),
// drags the pointer in the board direction ("right", "left", "up", "down",
// or "none" to press and release) and lets the move finish.
#include "app/scenario/ScenarioContext.h"
#include "app/scenario/ScenarioStep.h"
#include "levelflow/LevelSim.h"

namespace app::scenario {
namespace {

class SwipeStep : public ScenarioStep {
public:
    bool Parse(const nlohmann::json& s, std::string& error) override {
        if (!OnlyKeys(s, "swipe", {"direction"}, error)) return false;
        if (!s["swipe"].is_string() || !s.contains("direction") || !s["direction"].is_string()) {
            error = "a swipe names the sliding object and a \"direction\" (right, left, up, down, none)";
            return false;
        }
        // The level player reads the direction into a pointer drag.
        std::vector<levelflow::SimStep> parsed;
        nlohmann::json as_sim = nlohmann::json::array({{{"object", s["swipe"]}, {"swipe", s["direction"]}}});
        if (!levelflow::LevelSim::ParseSteps(as_sim, parsed, error)) {
            error = "unknown direction " + s["direction"].dump() + " (right, left, up, down, none)";
            return false;
        }
        step = parsed.front();
        return true;
    }
    StepResult Run(ScenarioContext& ctx) override {
        std::string error;
        if (!ctx.Level().WaitUntilPlayable(error)) return StepResult::Failed(error);
        nlohmann::json played = ctx.Level().Play(step, 0);
        if (played.contains("error")) {
            bool unknown = played["error"].get<std::string>().rfind("no sliding object", 0) == 0;
            return StepResult::Failed(played["error"].get<std::string>(), unknown ? StepResult::CANNOT_RUN : StepResult::FAILED);
        }
        StepResult r;
        r.record["object"] = step.object;
        r.record["direction"] = step.swipe;
        for (const char* key : {"moved", "from", "to", "moves_left", "stars", "on_platform"}) r.record[key] = played[key];
        return r;
    }

private:
    levelflow::SimStep step;
};

SLIDEHAUL_SCENARIO_STEP("swipe", SwipeStep);

}  // namespace
}  // namespace app::scenario
