/*
 * Evaluates a group of conditions as one, joined by "and". Parse must succeed first; after that
 * HoldNow gives a quick yes or no, while Check observes the whole group and builds the step's
 * result and record.
 */
#include "app/scenario/ConditionCheck.h"

#include "app/scenario/ScenarioContext.h"

namespace app::scenario {

using nlohmann::json;

bool ConditionCheck::Parse(const json& c, std::string& error) {
    // A single object is wrapped in a list so that both forms share the loop below.
    const json list = c.is_array() ? c : json::array({c});
    if (list.empty()) {
        error = "expects at least one condition";
        return false;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        std::unique_ptr<ScenarioCondition> condition = ScenarioCondition::FromJson(list[i], error);
        if (!condition) {
            // The position is added when the author wrote a list, as in "[1] ..." for the second
            // condition.
            if (c.is_array()) error = "[" + std::to_string(i) + "] " + error;
            return false;
        }
        conditions.push_back(std::move(condition));
    }
    return true;
}

bool ConditionCheck::HoldNow(ScenarioContext& ctx) const {
    // Stops at the first condition that does not hold; a missing object simply counts as not
    // holding yet.
    for (const auto& c : conditions)
        if (!c->Holds(c->Observe(ctx))) return false;
    return true;
}

StepResult ConditionCheck::Check(ScenarioContext& ctx) const {
    StepResult r;
    json records = json::array();
    for (const auto& c : conditions) {
        Observation o = c->Observe(ctx);
        bool holds = c->Holds(o);
        json rec = {{"condition", c->Subject()}, {"expected", c->Expected()}, {"ok", holds}};
        if (o.missing.empty()) rec["seen"] = o.seen;
        else rec["missing"] = o.missing;
        records.push_back(rec);
        // The first failure sets status and message; later conditions are still observed and
        // recorded.
        if (holds || r.status != StepResult::PASSED) continue;
        if (!o.missing.empty()) {
            r.status = StepResult::CANNOT_RUN;
            r.message = c->Subject() + ": " + o.missing + " (frame " + std::to_string(ctx.Frame()) + ")";
        } else {
            r.status = StepResult::FAILED;
            r.message = c->Subject() + ": expected " + c->Expected() + ", saw " + o.seen.dump() + " (frame " +
                        std::to_string(ctx.Frame()) + ")";
        }
    }
    r.record["conditions"] = records;
    return r;
}

}  // namespace app::scenario
