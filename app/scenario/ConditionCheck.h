// One condition or a list of them, checked together by the expect and
// wait_until steps. A failure names the condition, what was expected, the
// value seen and the frame.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/scenario/ScenarioCondition.h"
#include "app/scenario/ScenarioStep.h"

namespace app::scenario {

class ConditionCheck {
public:
    // A condition object or a non-empty list of them; false with a message.
    bool Parse(const nlohmann::json& conditions, std::string& error);
    bool HoldNow(ScenarioContext& ctx) const;
    // A record of every condition; the first that does not hold fails the result.
    StepResult Check(ScenarioContext& ctx) const;

private:
    std::vector<std::unique_ptr<ScenarioCondition>> conditions;
};

}  // namespace app::scenario
