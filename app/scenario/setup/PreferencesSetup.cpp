// "preferences": {"total_coins": 500, "last_map_used": "SUBURBS"}: starting
// values of the preference store, whole numbers or texts.
#include "app/scenario/ScenarioSetupItem.h"
#include "platform/store/Preferences.h"

namespace app::scenario {
namespace {

// Fills the preference store in two stages: Parse checks the values and keeps them, and Apply
// later writes them and saves once at the end. Apply does no checks of its own.
class PreferencesSetup : public ScenarioSetupItem {
public:
    bool Parse(const nlohmann::json& v, std::string& error) override {
        auto fits = [](const nlohmann::json& value) { return value.is_string() || FitsInt(value); };
        return ParseValues(v, fits, "a whole number (32 bits) or a text", values, error);
    }
    void Apply() override {
        for (auto& [key, value] : values.items()) {
            // With the check in Parse, what is not text here fits an int: "SUBURBS" goes to
            // SetString, 500 to SetInt.
            if (value.is_string()) platform::Preferences::SetString(key, value.get<std::string>());
            else platform::Preferences::SetInt(key, value.get<int>());
        }
        platform::Preferences::Save();
    }

private:
    nlohmann::json values;
};

SLIDEHAUL_SCENARIO_SETUP("preferences", PreferencesSetup);

}  // namespace
}  // namespace app::scenario
