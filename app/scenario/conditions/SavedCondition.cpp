// {"saved": "hints_left_count", "equals": 0}: a value of the saved data. The
// stored text is read as JSON when it is JSON (numbers, records, values set
// as JSON), else kept as text; null when the key is absent. "at" picks a part of a JSON value by
// JSON pointer ("/level_stars_data/0/stars_collected").
#include "app/scenario/ScenarioCondition.h"
#include "services/SavedData.h"

namespace app::scenario {
namespace {

class SavedCondition : public ScenarioCondition {
public:
    bool Parse(const std::string& kind_name, const nlohmann::json& c, std::string& error) override {
        if (c.contains("at")) {
            if (!c["at"].is_string()) {
                error = "\"at\" is a JSON pointer such as \"/level_stars_data/0\"";
                return false;
            }
            try {
                at = nlohmann::json::json_pointer(c["at"].get<std::string>());
            } catch (const nlohmann::json::exception& e) {
                error = "\"at\": " + std::string(e.what());
                return false;
            }
            has_at = true;
        }
        return ScenarioCondition::Parse(kind_name, c, error);
    }
    Observation Observe(ScenarioContext&) const override {
        std::optional<std::string> text = Pebblin::SavedData::GetString(argument.get<std::string>(), std::nullopt);
        if (!text) return {nullptr, {}};
        nlohmann::json value = nlohmann::json::parse(*text, nullptr, false);
        // Values set as JSON are kept with their quotes escaped.
        if (value.is_discarded()) value = nlohmann::json::parse(Pebblin::SavedData::GetJSON(argument.get<std::string>(), *text), nullptr, false);
        if (value.is_discarded()) value = *text;
        if (!has_at) return {value, {}};
        try {
            return {value.contains(at) ? value[at] : nlohmann::json(), {}};
        } catch (const nlohmann::json::exception&) {
            return {nullptr, {}};   // the pointer does not fit this value's shape
        }
    }
    std::string Subject() const override { return ScenarioCondition::Subject() + (has_at ? " at " + at.to_string() : ""); }

protected:
    bool OwnKey(const std::string& key) const override { return key == "at"; }

private:
    nlohmann::json::json_pointer at;
    bool has_at = false;
};

SLIDEHAUL_SCENARIO_CONDITION("saved", SavedCondition);

}  // namespace
}  // namespace app::scenario
