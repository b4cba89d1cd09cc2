// {"setting": "app_version", "equals": "1.0.0"}: a setting of the run, from
// content/settings.json with the scenario's "settings" over it: a number,
// true or false, or a text; null when absent.
#include <cmath>
#include <limits>

#include "app/scenario/ScenarioCondition.h"
#include "platform/core/Settings.h"

namespace app::scenario {
namespace {

class SettingCondition : public ScenarioCondition {
public:
    Observation Observe(ScenarioContext&) const override {
        using platform::Settings;
        const std::string key = argument.get<std::string>();
        if (!Settings::Has(key)) return {nullptr, {}};
        double number = Settings::GetNumber(key, std::numeric_limits<double>::quiet_NaN());
        if (!std::isnan(number)) return {number, {}};
        if (Settings::GetBool(key, false) == Settings::GetBool(key, true)) return {Settings::GetBool(key), {}};
        return {Settings::GetString(key), {}};
    }
};

SLIDEHAUL_SCENARIO_CONDITION("setting", SettingCondition);

}  // namespace
}  // namespace app::scenario
