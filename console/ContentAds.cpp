/*
 * Polls the configuration and then the ad services each frame, keeping a status line until both
 * are ready, and then builds the ad unit rows a single time. While the console is open, the same
 * frame step refreshes the privacy text and takes the newest completed ad from the recorded
 * reports. The remaining static functions format the global service state when asked and keep
 * nothing between calls.
 */
#include "console/ContentAds.h"

#include "ads/AdReporting.h"
#include "ads/AdService.h"
#include "ads/AdServices.h"
#include "console/DebugConsole.h"
#include "services/ABTesting.h"
#include "services/AppConfig.h"

namespace Pebblin::Utils::Debug::Console {

namespace {
const char* TrueFalse(bool b) { return b ? "True" : "False"; }

std::string ConfigStateName(int state) {
    switch (state) {
        case AppConfig::STATE_LOADING: return "loading";
        case AppConfig::STATE_LOADED: return "loaded";
        case AppConfig::STATE_FAILED: return "failed";
        case AppConfig::STATE_DISABLED: return "disabled";
        // A state without a name here is shown as its number, so a new value still appears on the
        // tab.
        default: return std::to_string(state);
    }
}

std::string ServiceStateName(int state) {
    switch (state) {
        case AdService::STATE_DISABLED: return "disabled";
        case AdService::STATE_ENABLED: return "enabled";
        case AdService::STATE_SHOWING_AD: return "showing ad";
        default: return std::to_string(state);
    }
}
}  // namespace

void ContentAds::Start() { loading_app_config = ""; }

// The waiting phase runs whether or not the console is open, so the rows can be ready before the
// tab is first looked at.
void ContentAds::Update(double) {
    if (waiting_for_app_config) {
        switch (AppConfig::state) {
            case AppConfig::STATE_LOADING: loading_app_config = "Loading AppConfig..."; break;
            case AppConfig::STATE_FAILED: loading_app_config = "Failed to load AppConfig."; break;
            case AppConfig::STATE_DISABLED: loading_app_config = "AppConfig is disabled."; break;
            case AppConfig::STATE_LOADED:
                if (AdServices::state == AdServices::STATE_ENABLED) {
                    loading_app_config.reset();
                    UpdateInfo();
                    // Runs once, because the flag cleared below ends the waiting phase; running it
                    // again would append a second row for each ad.
                    for (AdData* ad : AdServices::unique_ads) ad_service_data.emplace_back().Init(ad);
                    waiting_for_app_config = false;
                } else {
                    // The flag stays set here, so the ad services are asked again next frame even
                    // though the configuration has loaded.
                    loading_app_config =
                        AdServices::state == AdServices::STATE_DISABLED ? "Ad services are disabled." : "Loading ad services";
                }
                break;
            default: break;
        }
    }
    // The ad layer reports completed ads and privacy changes without the
    // console in mind; while the console is open the tab reads them itself.
    if (DebugConsole::instance && DebugConsole::instance->console_active) {
        // Skipped while waiting, so the privacy text stays unset until the ad services are
        // enabled.
        if (!waiting_for_app_config) UpdateInfo();
        std::string reported = ReportedLastAd();
        if (!reported.empty() && reported != last_ad_info) last_ad_info = reported;
    }
}

void ContentAds::UpdateInfo() {
    consent_age_info = std::string("Age over kids protection limit: ") + TrueFalse(AdServices::age_over_kids_protection_limit) +
                       "\n" + "Consent to collect data: " + TrueFalse(AdServices::consent_to_collect_data);
}

// Walks the reports from the newest back and stops at the first usable one. The fields are
// network, type and reward, so a report with fewer than three is passed over in favour of an older
// one.
std::string ContentAds::ReportedLastAd() {
    const auto& reports = AdReporting::Recorded();
    for (auto it = reports.rbegin(); it != reports.rend(); ++it) {
        if (it->kind != "last_ad" || it->fields.size() < 3) continue;
        return DebugConsole::LastAdInfoText(it->fields[0], it->fields[1], it->fields[2] == "True");
    }
    return "";
}

std::string ContentAds::ConfigurationSource() {
    std::string text = "Configuration: " + ConfigStateName(AppConfig::state);
    if (!AppConfig::loaded_source.empty()) text += ", from " + AppConfig::loaded_source;
    if (AppConfig::using_embeded_config) text += " (shipped copy)";
    return text;
}

std::string ContentAds::ABTestGroups() {
    // Test id 0 means that no test is running, and the variant is then left out.
    if (ABTesting::test_id == 0) return "A/B test: none";
    std::string text = "A/B test: " + std::to_string(ABTesting::test_id) + ", variant " + std::to_string(ABTesting::variant_id);
    if (ABTesting::variant_parameters && !ABTesting::variant_parameters->empty()) text += ", parameters " + *ABTesting::variant_parameters;
    return text;
}

std::vector<std::string> ContentAds::AdNetworkStates() {
    std::vector<std::string> lines;
    for (const AdService* service : AdServices::ad_services) {
        if (!service) continue;
        lines.push_back(service->title + " (" + std::to_string(service->service_id) + "): " + ServiceStateName(service->state) + ", " +
                        std::to_string(service->ads.size()) + " ad units");
    }
    return lines;
}

std::vector<std::string> ContentAds::LastRequests() {
    std::vector<std::string> lines;
    const auto& reports = AdReporting::Recorded();
    // The limit counts collected lines, not visited reports: with 5 shown, other kinds of report
    // between the requests do not use up places. The newest request comes first.
    for (auto it = reports.rbegin(); it != reports.rend() && lines.size() < SHOWN_REQUESTS; ++it)
        if (it->kind == "url" && !it->fields.empty()) lines.push_back(it->fields[0]);
    return lines;
}

}  // namespace Pebblin::Utils::Debug::Console
