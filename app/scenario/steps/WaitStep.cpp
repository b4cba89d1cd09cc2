// {"wait": 1.5}: runs frames for that many seconds of game time.
#include "app/scenario/ScenarioContext.h"
#include "app/scenario/ScenarioStep.h"

namespace app::scenario {
namespace {

// Lets a scenario pass game time without any input. Parse checks and keeps the duration, and Run
// hands it to the context and records the requested value, not a measured one.
class WaitStep : public ScenarioStep {
public:
    bool Parse(const nlohmann::json& s, std::string& error) override {
        if (!OnlyKeys(s, "wait", {}, error)) return false;
        // The type test comes first because converting a JSON string to a double throws. Both 0
        // and the maximum itself are accepted.
        if (!s["wait"].is_number() || s["wait"].get<double>() < 0 || s["wait"].get<double>() > ScenarioContext::MAX_WAIT_SECONDS) {
            error = "\"wait\" is seconds of game time, at most an hour";
            return false;
        }
        seconds = s["wait"].get<double>();
        return true;
    }
    StepResult Run(ScenarioContext& ctx) override {
        ctx.RunSeconds(seconds);
        StepResult r;
        r.record["wait"] = seconds;
        return r;
    }

private:
    double seconds = 0;
};

SLIDEHAUL_SCENARIO_STEP("wait", WaitStep);

}  // namespace
}  // namespace app::scenario
