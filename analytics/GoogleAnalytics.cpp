/*
 * Builds web analytics hits as URLs and hands them to the shared outbox, with one state deciding
 * what becomes of them. Init restores or draws this install's sampling number and enters the
 * initializing state, where hits queue up with placeholders for the id and the app version. Once
 * the configuration is loaded and consent allows it, Update settles on skipped, disabled or
 * enabled. Only enabled releases the queue, and later hits then go straight out; in the other two,
 * tracking calls return at once.
 */
#include "analytics/GoogleAnalytics.h"

#include "analytics/AnalyticsConsent.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/device/Device.h"
#include "platform/net/Http.h"
#include "services/ABTesting.h"
#include "services/AppConfig.h"
#include "services/MathUtils.h"
#include "services/Outbox.h"
#include "services/SavedData.h"
#include "services/ServiceRandom.h"
#include "services/SystemUtils.h"

namespace Pebblin {

namespace {

constexpr const char* GA_ID_PLACEHOLDER = "*ga_id*";
constexpr const char* APP_VERSION_PLACEHOLDER = "*app_version*";

std::string Escape(const std::string& value) { return platform::Http::EscapeQueryValue(value); }

// The search resumes after the inserted text, so a replacement that contains the placeholder is
// not expanded again. The searched text must not be empty, or the loop would never end.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

// A collection address that is refused (not https) says so once a launch.
bool refusal_said = false;

void SayRefused(const std::string& url, const std::string& why) {
    if (refusal_said) return;
    refusal_said = true;
    // Cutting at the question mark keeps the player id and the event details out of the log; with
    // no address set, nothing is left.
    const std::string address = url.substr(0, url.find('?'));
    if (address.empty())
        platform::Log::Info("Web analytics: no collection address is set; hits are not sent");
    else
        platform::Log::Warning("Web analytics: hits are not sent to " + address + ": " + why);
}

std::string ScreenSize() {
    return std::to_string(platform::Device::ScreenWidth()) + "x" + std::to_string(platform::Device::ScreenHeight());
}

}  // namespace

std::string GoogleAnalytics::URLBase() {
    return platform::Settings::GetString(SETTING_COLLECT_URL) + "?v=1&ds=app&tid=";
}

void GoogleAnalytics::Init() {
    if (SavedData::HasKey(GA_TRACK_AMOUNT)) {
        device_track_amount = SavedData::GetDouble(GA_TRACK_AMOUNT, 0.0);
    } else {
        // Drawn once per install and saved, so the install stays on the same side of a given
        // sampling limit at every launch. The enabled flag is written only here, so a later Init
        // does not undo a stored opt-out.
        device_track_amount = ServiceRandom::Value();
        SavedData::SetDouble(GA_TRACK_AMOUNT, device_track_amount);
        SavedData::SetInt(GA_TRACK_ENABLED, 1);
        platform::Log::Info("Initializing google analytics with track amount " +
                            MathUtils::FormatDouble(device_track_amount));
    }
    state = STATE_INITIALIZING;
    time_from_last_call = 0.0;
}

void GoogleAnalytics::Update(double delta_time) {
    time_from_last_call += delta_time;
    if (state != STATE_INITIALIZING) return;
    // Ages are in milliseconds, the unit of the qt parameter: a hit held for 2.5 seconds leaves
    // with qt=2500.
    for (URLStackItem& item : url_stack) item.time += delta_time * 1000.0;
    // Held hits keep ageing while the player's privacy answers are awaited.
    if (AppConfig::state != AppConfig::STATE_LOADED || !AnalyticsConsent::Allowed()) return;

    // Goes out ahead of the sampling checks, so first runs that end up skipped are counted too.
    // Every path below leaves the initializing state, which keeps this to once per Init.
    if (SavedData::first_run) TrackGlobalSession();
    const AppConfigSettings& settings = AppConfig::settings;
    if (SavedData::GetInt(GA_TRACK_ENABLED, 0) < 1) {
        state = STATE_SKIPPED;
        url_stack.clear();
        return;
    }
    // With a limit of 0.25, an install that drew 0.3 is skipped and one that drew 0.2 goes on. The
    // opt-out is saved, so raising the limit later does not bring the install back.
    if (device_track_amount > settings.ga_track_amount) {
        state = STATE_SKIPPED;
        url_stack.clear();
        SavedData::SetInt(GA_TRACK_ENABLED, 0);
        return;
    }
    platform::Log::Info("Google analytics enabled");
    // A missing id ends tracking without touching the saved flag, so a later launch with an id can
    // still track.
    if (settings.ga_id.empty()) {
        state = STATE_DISABLED;
        url_stack.clear();
        return;
    }
    ga_id = settings.ga_id;
    state = STATE_ENABLED;
    std::vector<URLStackItem> held = std::move(url_stack);
    url_stack.clear();
    for (URLStackItem& item : held) {
        // The placeholders went into the URL unescaped, so the real values are escaped here as
        // they replace them.
        ReplaceAll(item.url, GA_ID_PLACEHOLDER, Escape(ga_id));
        ReplaceAll(item.url, APP_VERSION_PLACEHOLDER, Escape(platform::Device::AppVersion()));
        CallURL(item.url + "&qt=" + std::to_string(static_cast<int64_t>(item.time)));
    }
}

void GoogleAnalytics::TrackPageview(const std::string& page) {
    if (state != STATE_INITIALIZING && state != STATE_ENABLED) return;
    const std::string version =
        state == STATE_ENABLED ? Escape(platform::Device::AppVersion()) : std::string(APP_VERSION_PLACEHOLDER);
    SendData("screenview", "cd=" + Escape(page) + "&an=app&av=" + version);
}

void GoogleAnalytics::TrackEvent(const std::string& category, const std::optional<std::string>& action,
                                 const std::optional<std::string>& label, int32_t value) {
    if (state != STATE_INITIALIZING && state != STATE_ENABLED) return;
    std::string params = "ec=" + Escape(category);
    if (action) params += "&ea=" + Escape(*action);
    if (label) params += "&el=" + Escape(*label);
    // NO_VALUE means the parameter is left out, so that number itself cannot be reported.
    if (value != NO_VALUE) params += "&ev=" + std::to_string(value);
    SendData("event", params);
}

void GoogleAnalytics::SendData(const std::string& type, const std::string& params) {
    if (state != STATE_INITIALIZING && state != STATE_ENABLED) return;
    const std::string id = state == STATE_ENABLED ? Escape(ga_id) : std::string(GA_ID_PLACEHOLDER);
    const std::string url = URLBase() + id + "&t=" + type + "&cid=" + Escape(SavedData::player_id.value_or("")) + "&" +
                            params + "&ua=" + Escape(GenerateUserAgent()) + "&sr=" + ScreenSize() + "&vp=" + ScreenSize();
    if (state == STATE_ENABLED) {
        CallURL(url);
        return;
    }
    // A full queue gives up its oldest hit to make room for the new one.
    if (url_stack.size() >= MAX_QUEUED_HITS) url_stack.erase(url_stack.begin());
    url_stack.push_back({url, 0.0});
}

// Experiment parameters are added at sending time, so a held hit carries the test state of its
// release, not of its making. The silence timer restarts even when the outbox refuses the hit.
void GoogleAnalytics::CallURL(std::string url) {
    if (ABTesting::state == ABTesting::STATE_ENABLED) {
        url += "&xid=" + std::to_string(ABTesting::test_id) + "&xvar=" + std::to_string(ABTesting::variant_id);
    }
    const std::string refused = Outbox::Shared().Add(url);
    if (!refused.empty()) SayRefused(url, refused);
    time_from_last_call = 0.0;
}

// Uses the outbox directly, so this hit carries no experiment parameters and leaves the silence
// timer alone.
void GoogleAnalytics::TrackGlobalSession() {
    const std::string& global_ga_id = AppConfig::settings.global_ga_id;
    if (global_ga_id.empty()) return;
    const std::string label =
        platform::Settings::GetString(SETTING_ENGINE_FLAVOUR, "Slidehaul") + "_" + AppConfig::PACKAGE_VERSION;
    const std::string url = URLBase() + Escape(global_ga_id) + "&ds=app&t=event&cid=" +
                            Escape(SavedData::player_id.value_or("")) + "&ec=App&ea=Version&el=" + Escape(label) +
                            "&an=" + Escape(SystemUtils::GetBundleID()) + "&sr=" + ScreenSize();
    const std::string refused = Outbox::Shared().Add(url);
    if (!refused.empty()) SayRefused(url, refused);
}

std::string GoogleAnalytics::GenerateUserAgent() {
    return "Pebblin/1 (Android; " + platform::Settings::GetString("device_model", "Desktop") + ")";
}

// Clears memory only: the saved sampling number and enabled flag remain, and the next Init picks
// them up again.
void GoogleAnalytics::Reset() {
    refusal_said = false;
    state = STATE_DISABLED;
    ga_id = GA_ID_PLACEHOLDER;
    url_stack.clear();
    device_track_amount = 0.0;
    time_from_last_call = 0.0;
}

}  // namespace Pebblin
