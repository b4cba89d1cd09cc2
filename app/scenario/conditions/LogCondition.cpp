// {"log": "Truck Full"}: the number of platform log lines seen so far (since
// the scenario started, across restarts) that contain the text;
// {"log_matches": "^Loading config: "} counts the lines a regular expression
// finds a match in. With no comparison the count must be at least 1, so
// {"log": "LOOP CRASHED", "equals": 0} expects it never logged.
#include <regex>

#include "app/scenario/CountingCondition.h"
#include "app/scenario/ScenarioPattern.h"
#include "app/scenario/ScenarioContext.h"

namespace app::scenario {
namespace {

class LogCondition : public CountingCondition {
public:
    explicit LogCondition(bool regex) : use_regex(regex) {}
    bool Parse(const std::string& kind_name, const nlohmann::json& c, std::string& error) override {
        if (!ScenarioCondition::Parse(kind_name, c, error)) return false;
        if (!use_regex) return true;
        std::string why;
        pattern = ScenarioPattern::Compile(argument.get<std::string>(), &why);
        if (!pattern) {
            error = "\"" + kind + "\": bad regular expression " + ScenarioPattern::Shown(argument.dump()) + " (" + why + ")";
            return false;
        }
        return true;
    }
    Observation Observe(ScenarioContext& ctx) const override {
        const std::string text = argument.get<std::string>();
        int count = 0;
        for (const LogLine& l : ctx.Log())
            if (use_regex ? std::regex_search(l.text, *pattern) : l.text.find(text) != std::string::npos) ++count;
        return {count, {}};
    }
    std::string Subject() const override { return kind + " " + argument.dump() + " count"; }

private:
    bool use_regex;
    std::shared_ptr<const std::regex> pattern;
};

struct LogTextCondition : LogCondition {
    LogTextCondition() : LogCondition(false) {}
};
struct LogPatternCondition : LogCondition {
    LogPatternCondition() : LogCondition(true) {}
};

SLIDEHAUL_SCENARIO_CONDITION("log", LogTextCondition);
SLIDEHAUL_SCENARIO_CONDITION("log_matches", LogPatternCondition);

}  // namespace
}  // namespace app::scenario
