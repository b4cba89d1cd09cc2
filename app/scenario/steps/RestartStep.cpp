// {"restart": true} or {"restart": {"scene": "Level_002"}}: quits the game
// with saving, starts it again on the same data directory in a fresh process
// state and loads the scenario's first scene (or the one given).
// {"restart": {"fresh": true}} starts it on a new, empty data directory
// instead: another install.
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
        bool ok = v.is_object() && !v.empty();
        for (auto it = ok ? v.begin() : v.end(); it != v.end(); ++it) {
            if (it.key() == "scene" && (it->is_string() || it->is_number_unsigned()))
                scene = it->is_string() ? it->get<std::string>() : std::to_string(it->get<unsigned>());
            else if (it.key() == "fresh" && it->is_boolean())
                fresh = it->get<bool>();
            else
                ok = false;
        }
        if (ok) return true;
        error = "\"restart\" is true or {\"scene\": SCENE, \"fresh\": true}";
        return false;
    }
    StepResult Run(ScenarioContext& ctx) override {
        std::string error;
        if (!(fresh ? ctx.RestartFresh(scene, error) : ctx.Restart(scene, error))) return StepResult::Failed(error, StepResult::CANNOT_RUN);
        StepResult r;
        r.record["scene"] = platform::Engine::ActiveScene().name;
        return r;
    }

private:
    std::string scene;
    bool fresh = false;
};

SLIDEHAUL_SCENARIO_STEP("restart", RestartStep);

}  // namespace
}  // namespace app::scenario
