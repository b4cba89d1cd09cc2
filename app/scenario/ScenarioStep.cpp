/*
 * Turns a step's JSON object into a ready step: its registered key selects the class, and the new
 * object then parses the rest itself.
 */
#include "app/scenario/ScenarioStep.h"

#include <algorithm>

#include "app/scenario/ScenarioJson.h"

namespace app::scenario {

using nlohmann::json;

// KindOf comes first so that Create is only asked for a registered kind. A step whose Parse fails
// is freed here, while kind stays set.
std::unique_ptr<ScenarioStep> ScenarioStep::FromJson(const json& s, std::string& kind, std::string& error) {
    if (!KindOf<ScenarioSteps>(s, "step", kind, error)) return nullptr;
    std::unique_ptr<ScenarioStep> step = ScenarioSteps::Create(kind);
    if (!step->Parse(s, error)) return nullptr;
    return step;
}

bool ScenarioStep::OnlyKeys(const json& s, const std::string& kind, const std::vector<std::string>& known, std::string& error) {
    for (auto& [key, value] : s.items()) {
        if (key == kind || key == "comment" || std::find(known.begin(), known.end(), key) != known.end()) continue;
        error = "step \"" + kind + "\" has an unknown key \"" + key + "\"";
        return false;
    }
    return true;
}

}  // namespace app::scenario
