// {"exists": "Konfeti"}: an object of that path or name is in the scene
// (shown or not); {"active": "CompleteScreen/NoThanksButton"}: it is active
// in the hierarchy. Either is true or false, so {"active": ..., "equals": false}
// expects it hidden or gone.
#include "app/scenario/ScenarioCondition.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace app::scenario {
namespace {

class ObjectCondition : public ScenarioCondition {
public:
    explicit ObjectCondition(bool must_be_active) : active(must_be_active) {}
    Observation Observe(ScenarioContext&) const override {
        platform::GameObject* g = platform::Engine::Find(argument.get<std::string>(), true);
        return {g && (!active || g->ActiveInHierarchy()), {}};
    }

private:
    bool active;
};

struct ExistsCondition : ObjectCondition {
    ExistsCondition() : ObjectCondition(false) {}
};
struct ActiveCondition : ObjectCondition {
    ActiveCondition() : ObjectCondition(true) {}
};

SLIDEHAUL_SCENARIO_CONDITION("exists", ExistsCondition);
SLIDEHAUL_SCENARIO_CONDITION("active", ActiveCondition);

}  // namespace
}  // namespace app::scenario
