/*
 * Polls the outbox and the ad services on each update of the shown tab and turns their numbers
 * into display lines. Start fills in placeholders; Update then writes the outbox lines first and
 * the ad lines after them. The counters go through Set, the two ad timers through Timeout.
 */
#include "console/ContentStats.h"

#include "ads/AdServices.h"
#include "console/ConsoleText.h"
#include "services/AppConfig.h"
#include "services/Outbox.h"

namespace Pebblin::Utils::Debug::Console {

namespace {
// Zero and negative seconds both read as "Ready To Show", so a timer past its end prints no
// negative number.
std::string Timeout(const char* label, double seconds) {
    std::string text = label;
    text += seconds > 0 ? ConsoleText::UpToTwoNoLeadingZero(seconds) : std::string("Ready To Show");
    return text;
}

// Compares before assigning, so an unchanged count leaves the label's string untouched.
void Set(std::string& label, const char* prefix, uint64_t value) {
    std::string text = prefix;
    text += std::to_string(value);
    if (label != text) label = std::move(text);
}
}  // namespace

void ContentStats::Start() {
    text_forced_ads_timeout = "Forced Ads Timeout: AdServices Not Initialized";
    text_forced_ads_branch_end_timeout = "Forced Ads Branch End Timeout: AdServices Not Initialized";
    text_interstitial_show_counter = "Interstitials Shown: AdServices Not Initialized";
    text_interstitial_video_show_counter = "Interstitial Videos Shown: AdServices Not Initialized";
    text_rewarded_show_counter = "Rewarded Videos Shown: AdServices Not Initialized";
    text_total_ads_shown_counter = "Total Ads Shown: AdServices Not Initialized";
    text_events_pending = "Events Pending: 0";
    text_events_sent = "Events Sent: 0";
    text_events_dropped = "Events Dropped: 0";
}

void ContentStats::Update(double) {
    // The texts are only read on screen: a hidden tab builds none.
    if (!shown) return;
    const Outbox& outbox = Outbox::Shared();
    std::string pending = "Events Pending: " + std::to_string(outbox.Pending());
    // The wait is added only while messages are queued, none is in flight and the retry delay
    // still runs: 2 pending with 1 in flight gives plain "Events Pending: 2".
    if (outbox.Pending() > 0 && outbox.InFlight() == 0 && outbox.RetryIn() > 0)
        pending += " (next try in " + ConsoleText::UpToTwoNoLeadingZero(outbox.RetryIn()) + " s)";
    if (text_events_pending != pending) text_events_pending = std::move(pending);
    Set(text_events_sent, "Events Sent: ", outbox.Sent());
    Set(text_events_dropped, "Events Dropped: ", outbox.Dropped());
    // Leaving here keeps the ad lines as they stand: the placeholders from Start, or the last
    // values read while the services were enabled.
    if (!AppConfig::IsLoaded() || AdServices::state != AdServices::STATE_ENABLED) return;
    text_forced_ads_timeout = Timeout("Forced Ads Timeout: ", AdServices::forced_ads_timeout);
    text_forced_ads_branch_end_timeout = Timeout("Forced Ads Branch End Timeout: ", AdServices::forced_location_branch_end_timeout);
    Set(text_interstitial_show_counter, "Interstitials Shown: ", AdServices::interstitials_shown);
    Set(text_interstitial_video_show_counter, "Interstitial Videos Shown: ", AdServices::interstitial_videos_shown);
    Set(text_rewarded_show_counter, "Rewarded Videos Shown: ", AdServices::rewarded_videos_shown);
    Set(text_total_ads_shown_counter, "Total Ads Shown: ", AdServices::total_shown);
}

}  // namespace Pebblin::Utils::Debug::Console
