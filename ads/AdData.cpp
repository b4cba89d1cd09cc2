/*
 * Runs a unit's load cycle: binding a service gives the attempt limit, then each started load ends
 * as loaded or in a back-off. The countdown in preload_timeout is only set here; the caller ticks
 * it down and asks CanLoadAd before it loads again.
 */
#include "ads/AdData.h"

#include <limits>

#include "ads/AdClock.h"
#include "ads/AdReporting.h"
#include "ads/AdService.h"

namespace Pebblin {

AdData::AdData(int ad_network_id_, std::string key_, std::string key_no_comp_, std::string type_, AdLocation* ad_location_)
    : ad_network_id(ad_network_id_), ad_location(ad_location_), key(std::move(key_)), key_no_comp(std::move(key_no_comp_)),
      type(std::move(type_)) {}

void AdData::SetAdService(AdService* service) {
    ad_service = service;
    SetMaxAttempts();
}

void AdData::SetMaxAttempts() {
    // Types outside these five keep their present limit, by default -1, which means no limit.
    if (!ad_service) return;
    if (type == TYPE_INTERSTITIAL)
        max_attempts = ad_service->max_interstitial_attempts;
    else if (type == TYPE_INTERSTITIAL_VIDEO)
        max_attempts = ad_service->max_interstitial_video_attempts;
    else if (type == TYPE_VIDEO)
        max_attempts = ad_service->max_rewarded_video_attempts;
    else if (type == TYPE_PANEL)
        max_attempts = ad_service->max_panel_attempts;
    else if (type == TYPE_BANNER)
        max_attempts = ad_service->max_banner_attempts;
}

void AdData::SetStartedLoading() {
    state = STATE_LOADING;
    start_load_time = AdClock::RunningTime();
    preload_timeout = LOAD_TIMEOUT;
}

void AdData::SetLoaded() {
    AdReporting::Log("ads", AdReporting::GetAdNetworkObjectByServiceID(ad_network_id), "ads_loaded", type,
                     AdClock::RunningTime() - start_load_time);
    // From -1 the next failure brings attempt to 0, so the first retry after a success has no
    // wait.
    attempt = -1;
    state = STATE_LOADED;
}

void AdData::SetEmpty() { BackOff(); }
void AdData::SetFailedToLoad() { BackOff(); }

void AdData::BackOff() {
    state = STATE_EMPTY;
    if (attempt < std::numeric_limits<int>::max()) attempt += 1;
    preload_timeout = static_cast<double>(GetTimeoutLenght(attempt));
}

// With a limit of 3, attempts 0, 1 and 2 may load; a new unit stops after its third failure in a
// row.
bool AdData::CanLoadAd() const { return max_attempts < 0 || attempt < max_attempts; }

int64_t AdData::GetTimeoutLenght(int iteration) {
    if (iteration <= 0) return 0;
    // 3 * 2^62 would not fit; every longer wait is held at the largest value.
    if (iteration > 62) return std::numeric_limits<int64_t>::max();
    // Iteration 4 gives 1 << 3 = 8, so 24 seconds.
    const int64_t power = int64_t{1} << (iteration - 1);
    if (power > std::numeric_limits<int64_t>::max() / DEFAULT_TIMEOUT_LENGHT) return std::numeric_limits<int64_t>::max();
    return DEFAULT_TIMEOUT_LENGHT * power;
}

void AdData::UpdateAdLocation(AdLocation* location) { ad_location = location; }

}  // namespace Pebblin
