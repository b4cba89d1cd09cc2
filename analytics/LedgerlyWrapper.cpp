/*
 * Turns one service event into a GET address and hands it to the outbox, within a sampling share
 * and a per-launch budget. Init copies the settings and decides whether this install reports. Log
 * and LogError both end in LogEvent, which checks the conditions, counts the event, builds the
 * address and passes it through the consent step. The static fields hold this state, so events
 * logged before Init are dropped, not queued.
 */
#include "analytics/LedgerlyWrapper.h"

#include <cstdio>

#include "analytics/AnalyticsConsent.h"

#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/net/Http.h"
#include "services/Outbox.h"
#include "services/AppConfig.h"
#include "services/MathUtils.h"
#include "services/SavedData.h"
#include "services/ServiceRandom.h"
#include "services/SystemUtils.h"

namespace Pebblin {

namespace {

// Two decimals with the device culture's decimal separator.
std::string FormatTwoDecimals(double value) {
    // snprintf cuts the text to 63 characters instead of overrunning the buffer.
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    std::string out = text;
    // Formatting 0.5 shows which separator the culture uses: if it comes out with a comma, 12.5
    // becomes "12,50", otherwise "12.50".
    if (MathUtils::FormatDouble(0.5).find(',') != std::string::npos) {
        for (char& c : out) {
            if (c == '.') c = ',';
        }
    }
    return out;
}

}  // namespace

// Runs again for each configuration and recomputes enabled, but leaves events_logged alone, so a
// second configuration does not grant a fresh budget.
void LedgerlyWrapper::Init() {
    const AppConfigSettings& settings = AppConfig::settings;
    logging_url = settings.ledgerly_url;
    max_events_per_session = settings.ledgerly_max_events;
    double track_amount = 0.0;
    if (SavedData::HasKey(LEDGERLY_TRACK_AMOUNT)) {
        track_amount = SavedData::GetDouble(LEDGERLY_TRACK_AMOUNT, 0.0);
    } else {
        // Drawn once and saved, so the install stays on the same side of a given share at every
        // launch.
        track_amount = ServiceRandom::Value();
        SavedData::SetDouble(LEDGERLY_TRACK_AMOUNT, track_amount);
        platform::Log::Info("Initializing ledgerly with track amount " + MathUtils::FormatDouble(track_amount));
    }
    // The bound is inclusive: a draw of 0.3 reports at a share of 0.3 or 0.5, but not at 0.25.
    enabled = track_amount <= settings.ledgerly_init_amount && settings.ledgerly_enabled;
    initialized = true;
}

void LedgerlyWrapper::Log(const std::string& category, const std::string& object, const std::string& type,
                          const std::string& message, double value) {
    // Leaving before LogEvent keeps loaded ads from using up the budget.
    if (type == LOG_TYPE_AD_LOADED) return;
    LogEvent(category, object, type, message, value);
}

void LedgerlyWrapper::LogError(const std::string& category, const std::string& object, const std::string& type,
                               const std::string& message) {
    LogEvent(category, object, type, message, 0.0);
}

std::string LedgerlyWrapper::BuildAddress(const std::string& category, const std::string& object,
                                          const std::string& type, const std::string& message, double value) {
    using platform::Http;
    std::string address = logging_url + "?category=" + Http::EscapeQueryValue(category) +
                          "&object=" + Http::EscapeQueryValue(object) + "&type=" + Http::EscapeQueryValue(type);
    // Zero means no value, which is how LogError's events go without one. The test is on the
    // unrounded number, so 0.004 is still sent, as zero with two decimals.
    if (value != 0.0) address += "&value=" + Http::EscapeQueryValue(FormatTwoDecimals(value));
    address += "&msg=" + Http::EscapeQueryValue(message);
    address += "&plaform=" + Http::EscapeQueryValue(AppConfig::platform_name);
    address += "&bundle_id=" + Http::EscapeQueryValue(SystemUtils::GetBundleID());
    address += "&app_version=" + Http::EscapeQueryValue(platform::Device::AppVersion());
    address += "&production_app_id=" + Http::EscapeQueryValue(AppConfig::production_app_id);
    return address;
}

void LedgerlyWrapper::LogEvent(const std::string& category, const std::string& object, const std::string& type,
                               const std::string& message, double value) {
    // With a maximum of 3, the fourth event of a launch stops here.
    if (!enabled || events_logged >= max_events_per_session || logging_url.empty() || !initialized) return;
    // Counted when accepted, not when sent: an event the outbox refuses still uses its place.
    ++events_logged;
    // The address is built now and captured by value, so a delivery that runs later still
    // describes the event as it happened.
    AnalyticsConsent::Deliver([address = BuildAddress(category, object, type, message, value)] {
        const std::string refused = Outbox::Shared().Add(address);
        if (!refused.empty()) platform::Log::Warning("Error while requesting url: " + address + " with error: " + refused);
    });
}

std::string LedgerlyWrapper::GetAdNetworkObjectByServiceID(int32_t ad_network_id) {
    // The position is the id minus one: 1 gives "ads_chartboost", 20 gives "ads_startapp". Keep
    // the order, and change the bound below along with the list.
    static const char* const objects[] = {
        "ads_chartboost", "ads_inmobi",   "ads_superawesome", "ads_kidoz",   "ads_admob",      "ads_applovin",
        "ads_ironsource", "ads_fyber",    "ads_aerserv",      "ads_ad_colony", "ads_heyzap",   "ads_ogury",
        "ads_flymob",     "ads_revmob",   "ads_vungle",       "ads_engine_ads", "ads_pebblin", "ads_popjam",
        "ads_playable",   "ads_startapp"};
    if (ad_network_id < 1 || ad_network_id > 20) return LOG_OBJECT_NONE;
    return objects[ad_network_id - 1];
}

// The saved sampling draw stays, so the next Init finds the same one.
void LedgerlyWrapper::Reset() {
    logging_url.clear();
    enabled = false;
    max_events_per_session = 3;
    events_logged = 0;
    initialized = false;
}

}  // namespace Pebblin
