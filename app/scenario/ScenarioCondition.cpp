/*
 * Reads a condition object in two stages: FromJson finds its kind and creates that class, then
 * Parse takes the subject, refuses unknown keys and reads the comparisons.
 */
#include "app/scenario/ScenarioCondition.h"

#include "app/scenario/ScenarioJson.h"

namespace app::scenario {

using nlohmann::json;

bool ScenarioCondition::Parse(const std::string& kind_name, const json& c, std::string& error) {
    kind = kind_name;
    // The key must be present, as a const JSON object may not be indexed by a missing one;
    // FromJson gets it from the object itself.
    argument = c[kind_name];
    for (auto& [key, value] : c.items())
        if (key != kind && !Expectation::IsKey(key) && !OwnKey(key)) {
            error = "condition \"" + kind + "\" has an unknown key \"" + key + "\"";
            return false;
        }
    // The subject is checked first, so its error is reported ahead of a bad comparison.
    return ParseArgument(error) && expectation.Parse(c, error);
}

bool ScenarioCondition::ParseArgument(std::string& error) {
    if (argument.is_string() && !argument.get<std::string>().empty()) return true;
    error = "\"" + kind + "\" names what to look at (a text)";
    return false;
}

std::unique_ptr<ScenarioCondition> ScenarioCondition::FromJson(const json& c, std::string& error) {
    std::string kind;
    if (!KindOf<ScenarioConditions>(c, "condition", kind, error)) return nullptr;
    std::unique_ptr<ScenarioCondition> condition = ScenarioConditions::Create(kind);
    if (!condition->Parse(kind, c, error)) return nullptr;
    return condition;
}

}  // namespace app::scenario
