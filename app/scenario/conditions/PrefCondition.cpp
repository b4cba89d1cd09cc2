// {"pref": "total_coins", "equals": 55}: a value of the preference store, an
// integer or a text; null when the key is absent.
#include "app/scenario/ScenarioCondition.h"
#include "platform/store/Preferences.h"

namespace app::scenario {
namespace {

class PrefCondition : public ScenarioCondition {
public:
    Observation Observe(ScenarioContext&) const override {
        using platform::Preferences;
        const std::string key = argument.get<std::string>();
        if (!Preferences::HasKey(key)) return {nullptr, {}};
        if (auto text = Preferences::FindString(key)) return {*text, {}};
        return {Preferences::GetInt(key), {}};
    }
};

SLIDEHAUL_SCENARIO_CONDITION("pref", PrefCondition);

}  // namespace
}  // namespace app::scenario
