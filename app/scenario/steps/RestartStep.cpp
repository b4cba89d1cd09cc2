// {"restart": true} or {"restart": {"scene": "Level_002"}}: quits the game
// with saving, starts it again on the same data directory in a fresh process
// state and loads the scenario's first scene (or the one given).
#include "app/scenario/ScenarioContext.h"
#include "app/scenario/ScenarioStep.h"
#include "platform/core/Engine.h"

namespace app::scenario {
namespace {

class RestartStep : public ScenarioStep {
public:
    bool Parse(const nlohmann::json& s, std::string& error) override {
        if (!OnlyKeys(s, "restart", {}, error)) return false;
        const nlohmann::json& v = s["restart"];
        if (v == nlohmann::json(true)) return true;
        if (v.is_object() && v.size() == 1 && v.contains("scene") && (v["scene"].is_string() || v["scene"].is_number_unsigned())) {
            scene = v["scene"].is_string() ? v["scene"].get<std::string>() : std::to_string(v["scene"].get<unsigned>());
            return true;
        }
        error = "\"restart\" is true or {\"scene\": SCENE}";
        return false;
    }
    StepResult Run(ScenarioContext& ctx) override {
        std::string error;
        if (!ctx.Restart(scene, error)) return StepResult::Failed(error, StepResult::CANNOT_RUN);
        StepResult r;
        r.record["scene"] = platform::Engine::ActiveScene().name;
        return r;
    }

private:
    std::string scene;
};

SLIDEHAUL_SCENARIO_STEP("restart", RestartStep);

}  // namespace
}  // namespace app::scenario
