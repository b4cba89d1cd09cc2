// {"ad_user": "watched"}: what the user does with the simulated networks'
// full-screen ads from now on, including one on screen now: "watched",
// "closed_early" or "clicked" (with "after": seconds on screen), "shown"
// (played, no reward reported) or "failed" (the network cannot show).
// "network" (an ad network id) and "type" (an ad type) narrow it down.
#include "app/scenario/ScenarioContext.h"
#include "app/scenario/ScenarioStep.h"
#include "platform/native/DesktopAdOverlay.h"
#include "platform/native/SimulatedAdNetwork.h"

namespace app::scenario {
namespace {

class AdUserStep : public ScenarioStep {
public:
    bool Parse(const nlohmann::json& s, std::string& error) override {
        if (!OnlyKeys(s, "ad_user", {"after", "network", "type"}, error)) return false;
        if (!s["ad_user"].is_string() || !platform::ParseAdShowOutcome(s["ad_user"].get<std::string>(), &script.outcome)) {
            error = "\"ad_user\" is one of watched, closed_early, clicked, shown, failed";
            return false;
        }
        if (s.contains("after")) {
            if (!s["after"].is_number() || s["after"].get<double>() < 0) {
                error = "\"after\" is seconds the ad is on screen";
                return false;
            }
            script.seconds = s["after"].get<double>();
        }
        if (s.contains("network")) {
            if (!s["network"].is_number_integer()) {
                error = "\"network\" is an ad network id";
                return false;
            }
            network = s["network"].get<int>();
        }
        if (s.contains("type")) {
            if (!s["type"].is_string()) {
                error = "\"type\" is an ad type such as video";
                return false;
            }
            type = s["type"].get<std::string>();
        }
        return true;
    }

    StepResult Run(ScenarioContext&) override {
        using platform::DesktopAdOverlay;
        platform::SimulatedAdNetwork::SetDefaultShow(network, type, script);
        StepResult r;
        r.record["ad_user"] = platform::AdShowOutcomeName(script.outcome);
        const bool matches = DesktopAdOverlay::IsOpen() &&
                             (network == platform::SimulatedAdNetwork::ANY_NETWORK || network == DesktopAdOverlay::NetworkId()) &&
                             (type.empty() || type == DesktopAdOverlay::Type());
        if (matches) DesktopAdOverlay::SetScript(script);
        r.record["on_screen"] = matches;
        return r;
    }

private:
    platform::AdShowScript script;
    int network = platform::SimulatedAdNetwork::ANY_NETWORK;
    std::string type;
};

SLIDEHAUL_SCENARIO_STEP("ad_user", AdUserStep);

}  // namespace
}  // namespace app::scenario
