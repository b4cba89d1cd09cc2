// {"wait_until": CONDITION or [CONDITION, ...], "timeout": 10}: runs frames
// until every condition holds; fails when the game seconds of the time-out
// run out first.
#include <cmath>

#include "app/scenario/ConditionCheck.h"
#include "app/scenario/ScenarioContext.h"
#include "app/scenario/ScenarioStep.h"

namespace app::scenario {
namespace {

// Runs the game until a set of conditions holds or the time-out ends, then reports on those
// conditions. Parse reads the optional time-out before the conditions, and Run tests them through
// the same ConditionCheck that later builds the result.
class WaitUntilStep : public ScenarioStep {
public:
    static constexpr double DEFAULT_TIMEOUT = 10.0;

    bool Parse(const nlohmann::json& s, std::string& error) override {
        if (!OnlyKeys(s, "wait_until", {"timeout"}, error)) return false;
        if (s.contains("timeout")) {
            const nlohmann::json& t = s["timeout"];
            if (!t.is_number() || t.get<double>() < 0 || t.get<double>() > ScenarioContext::MAX_WAIT_SECONDS) {
                error = "\"timeout\" is seconds of game time, at most an hour";
                return false;
            }
            timeout = s["timeout"].get<double>();
        }
        return conditions.Parse(s["wait_until"], error);
    }
    StepResult Run(ScenarioContext& ctx) override {
        int start = ctx.Frame();
        bool held = ctx.RunUntil([&] { return conditions.HoldNow(ctx); }, timeout);
        // Checks once more after the run, so the result describes the state at the end, whether
        // the wait succeeded or timed out.
        StepResult r = conditions.Check(ctx);
        // Game time comes from counted frames, not a clock: 90 frames of 1/60 s give 1.5, rounded
        // to milliseconds.
        r.record["waited"] = std::round((ctx.Frame() - start) * static_cast<double>(ctx.FrameTime()) * 1000.0) / 1000.0;
        if (!held) r.message = "timed out after " + Seconds(timeout) + " s: " + r.message;
        return r;
    }

private:
    // JSON formatting keeps the number short: 10.0 prints as "10.0", where std::to_string would
    // give "10.000000".
    static std::string Seconds(double s) { return nlohmann::json(s).dump(); }
    double timeout = DEFAULT_TIMEOUT;
    ConditionCheck conditions;
};

SLIDEHAUL_SCENARIO_STEP("wait_until", WaitUntilStep);

}  // namespace
}  // namespace app::scenario
