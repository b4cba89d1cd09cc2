// "saved": {"hints_left_count": 0, "levels_stars_data_key": {...}}: starting
// values of the saved data. Whole numbers, other numbers and texts are
// stored as such; objects and lists as JSON text.
#include "app/scenario/ScenarioSetupItem.h"
#include "services/SavedData.h"

namespace app::scenario {
namespace {

class SavedSetup : public ScenarioSetupItem {
public:
    bool Parse(const nlohmann::json& v, std::string& error) override {
        auto fits = [](const nlohmann::json& value) { return !value.is_null() && !value.is_boolean(); };
        return ParseValues(v, fits, "a number, a text, an object or a list", values, error);
    }
    void Apply() override {
        using Pebblin::SavedData;
        for (auto& [key, value] : values.items()) {
            if (FitsInt(value)) SavedData::SetInt(key, value.get<int>());
            else if (value.is_number()) SavedData::SetDouble(key, value.get<double>());
            else if (value.is_string()) SavedData::SetString(key, value.get<std::string>());
            else SavedData::SetJSON(key, value.dump());
        }
        SavedData::Save();
    }

private:
    nlohmann::json values;
};

SLIDEHAUL_SCENARIO_SETUP("saved", SavedSetup);

}  // namespace
}  // namespace app::scenario
