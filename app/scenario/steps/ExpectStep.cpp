// {"expect": CONDITION} or {"expect": [CONDITION, ...]}: every condition
// must hold now.
#include "app/scenario/ConditionCheck.h"
#include "app/scenario/ScenarioContext.h"
#include "app/scenario/ScenarioStep.h"

namespace app::scenario {
namespace {

class ExpectStep : public ScenarioStep {
public:
    bool Parse(const nlohmann::json& s, std::string& error) override {
        return OnlyKeys(s, "expect", {}, error) && conditions.Parse(s["expect"], error);
    }
    StepResult Run(ScenarioContext& ctx) override { return conditions.Check(ctx); }

private:
    ConditionCheck conditions;
};

SLIDEHAUL_SCENARIO_STEP("expect", ExpectStep);

}  // namespace
}  // namespace app::scenario
