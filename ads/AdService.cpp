/*
 * Runs the show state that network wrappers share, matches network events to ad units, and turns
 * ad events into session counts and tracking calls. ShowAd notes the unit, its location and the
 * start time, Update counts down while state is STATE_SHOWING_AD, and AdCompleted puts state back
 * to STATE_ENABLED and settles whether the ad counts as watched. ShowAd itself leaves state alone,
 * so the countdown starts only once other code sets it. Session counts live in AdServices and are
 * shared by all services.
 */
#include "ads/AdService.h"

#include "ads/AdClock.h"
#include "ads/AdData.h"
#include "ads/AdLocation.h"
#include "ads/AdReporting.h"
#include "ads/AdServices.h"
#include "ads/AdSettings.h"
#include "platform/net/Http.h"

namespace Pebblin {

AdService::AdService() { LogSDKVersions(); }

void AdService::SetData(const AppConfigAdNetwork& data) {
    title = AdSettings::NetworkTitle(data);
    const AdSettings::NetworkLimits limits = AdSettings::Limits(data);
    max_interstitial_attempts = limits.interstitial;
    max_interstitial_video_attempts = limits.interstitial_video;
    max_rewarded_video_attempts = limits.rewarded_video;
    max_panel_attempts = limits.panel;
    max_banner_attempts = limits.banner;
    test_mode = limits.test_mode > 0;
}

bool AdService::ShowAd(AdData* ad) {
    ad_show_start = AdClock::RealNow();
    ad_started = false;
    ad_showing = ad;
    location_showing = ad ? ad->ad_location : nullptr;
    return true;
}

void AdService::Update(double dt) {
    if (state == STATE_ENABLED) {
        // Re-armed on each enabled frame, so a show starts with the full 5 seconds. An Update in
        // STATE_ENABLED has to come before the show, as the field begins at 0. With frames of 0.5
        // s the lock ends on the tenth.
        ad_failed_timeout = AD_FAILED_TIMEOUT_ANDROID;
    } else if (state == STATE_SHOWING_AD) {
        ad_failed_timeout -= dt;
        if (ad_failed_timeout <= 0.0) {
            AdReporting::LogError("ads", AdReporting::GetAdNetworkObjectByServiceID(service_id), "ads_removed_show_lock", "");
            // A lost close event ends the show as watched; a rewarded video
            // that never even opened (the network had nothing to show) was
            // not, and pays nothing.
            const bool never_opened_video = !ad_started && ad_showing && ad_showing->type == AdData::TYPE_VIDEO;
            AdCompleted(!never_opened_video);
        }
    }
}

template <class Fn>
void AdService::ForMatching(const std::string& key, const std::string& type, Fn fn) {
    // An empty key matches every unit of the type, so a network event that names no unit reaches
    // all of them.
    for (AdData* ad : ads)
        if (ad->type == type && (key.empty() || ad->key == key)) fn(ad);
}

void AdService::SetAdLoaded(const std::string& key, const std::string& type) {
    ForMatching(key, type, [](AdData* ad) { ad->SetLoaded(); });
}

void AdService::SetAdEmpty(const std::string& key, const std::string& type) {
    ForMatching(key, type, [](AdData* ad) { ad->SetEmpty(); });
}

void AdService::SetAdFailedToLoad(const std::string& key, const std::string& type) {
    ForMatching(key, type, [](AdData* ad) { ad->SetFailedToLoad(); });
}

void AdService::SetAdShown(const std::string& /*key*/, const std::string& /*type*/) {}

int AdService::GetAdState(const std::string& key, const std::string& type) const {
    for (const AdData* ad : ads)
        if (ad->type == type && (key.empty() || ad->key == key)) return ad->state;
    return -1;
}

void AdService::AdStarted() { ad_started = true; }

void AdService::AdCompleted(bool completed) {
    const double seconds = AdClock::RealNow() - ad_show_start;
    state = STATE_ENABLED;
    // A show reported as not completed still counts once it outlasts the reward time: with 10
    // seconds, 12 gives true and exactly 10 gives false.
    ad_completed = completed || seconds > AdSettings::AdRewardTime();
    if (!title.empty() && ad_showing && !ad_showing->type.empty())
        AdReporting::UpdateLastAdInfo(title, ad_showing->type, ad_completed);
}

// Asks only whether the service is free; the unit's own load state is not looked at.
bool AdService::CanShowAd(const AdData* /*ad*/) const { return state == STATE_ENABLED; }

void AdService::TrackEvent(const std::string& event_type, const AdLocation* location, const std::string& ad_type) {
    // The title starts empty, so events that come before one is set are neither counted nor sent.
    if (event_type.empty() || ad_type.empty() || title.empty()) return;
    if (event_type == EVENT_REQUEST && !AdSettings::AdRequestsTrackerEnabled()) return;
    // Counted before the address is built, because ad_count reads total_shown: after four counted
    // shows, the fifth sends 5.
    UpdateSessionAdStats(event_type, ad_type);
    AdReporting::TrackAdImpressions(title, event_type, location ? location->keyword.keyword : "", ad_type);

    // Every value is percent-encoded: titles, keys and keywords come from the
    // configuration and may hold '&', '#', spaces or anything else.
    auto value = [](const std::string& v) { return platform::Http::EscapeQueryValue(v); };
    std::string url = AdSettings::AdTrackerLink() + "?action=" + value(event_type) + "&ad_network=" + value(title) +
                      "&ad_type=" + value(ad_type);
    if (event_type == EVENT_SHOW) {
        const bool counted = ad_type == AdData::TYPE_VIDEO || ad_type == AdData::TYPE_INTERSTITIAL_VIDEO ||
                             ad_type == AdData::TYPE_INTERSTITIAL;
        url += "&ad_count=" + std::to_string(counted ? AdServices::total_shown : 0);
    }
    if (location) {
        url += "&ad_id=" + std::to_string(location->ad_id);
        url += "&ad_key=" + value(location->ad ? location->ad->key : "");
        url += "&ad_location=" + value(location->keyword.keyword);
        url += "&ad_campaign_id=" + std::to_string(location->campaign_id);
    }
    AdReporting::CallUrl(url);
}

void AdService::UpdateSessionAdStats(const std::string& event_type, const std::string& ad_type) {
    if (event_type != EVENT_SHOW) return;
    if (ad_type == AdData::TYPE_INTERSTITIAL)
        AdServices::interstitials_shown += 1;
    else if (ad_type == AdData::TYPE_INTERSTITIAL_VIDEO)
        AdServices::interstitial_videos_shown += 1;
    else if (ad_type == AdData::TYPE_VIDEO)
        AdServices::rewarded_videos_shown += 1;
    else
        return;
    // Reached only by the three types above, so a show of another type changes no total.
    AdServices::total_shown += 1;
}

}  // namespace Pebblin
