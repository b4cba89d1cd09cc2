// {"text": "CompleteScreen/CoinsCount", "equals": "50"}: the text of the
// label on that object, else of the first label below it.
#include "app/scenario/ScenarioCondition.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Label.h"

namespace app::scenario {
namespace {

class TextCondition : public ScenarioCondition {
public:
    Observation Observe(ScenarioContext&) const override {
        const std::string path = argument.get<std::string>();
        platform::GameObject* g = platform::Engine::Find(path, true);
        if (!g) return {nullptr, "no object " + path};
        platform::Label* label = g->GetComponent<platform::Label>();
        if (!label) label = g->GetComponentInChildren<platform::Label>(true);
        if (!label) return {nullptr, path + " has no label"};
        return {label->text, {}};
    }
};

SLIDEHAUL_SCENARIO_CONDITION("text", TextCondition);

}  // namespace
}  // namespace app::scenario
