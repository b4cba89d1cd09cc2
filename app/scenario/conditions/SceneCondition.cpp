// {"scene": "Level_002"}: the current scene, by name or path.
#include "app/scenario/ScenarioCondition.h"
#include "platform/core/Engine.h"

namespace app::scenario {
namespace {

// Tests which scene is active. Observe reports only its name, while Holds also accepts its path
// and fails while a load is pending, so a reported match may not hold yet.
class SceneCondition : public ScenarioCondition {
public:
    Observation Observe(ScenarioContext&) const override { return {platform::Engine::ActiveScene().name, {}}; }
    bool Holds(const Observation&) const override {
        const platform::SceneInfo& scene = platform::Engine::ActiveScene();
        // Comparing as JSON makes an argument that is not text simply unequal, where
        // get<std::string>() would throw.
        bool same = argument == nlohmann::json(scene.name) || argument == nlohmann::json(scene.path);
        return same && !platform::Engine::HasPendingLoad();
    }
    std::string Subject() const override { return "scene"; }
    std::string Expected() const override { return "is " + argument.get<std::string>(); }
};

SLIDEHAUL_SCENARIO_CONDITION("scene", SceneCondition);

}  // namespace
}  // namespace app::scenario
