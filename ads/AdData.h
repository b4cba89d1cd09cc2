// One loadable ad unit: one ad type of one network under one key, with its
// own load state and its retry back-off after failures.
#pragma once

#include <cstdint>
#include <string>

namespace Pebblin {

class AdLocation;
class AdService;

class AdData {
public:
    static constexpr const char* TYPE_INTERSTITIAL = "interstitial";
    static constexpr const char* TYPE_INTERSTITIAL_VIDEO = "interstitial_video";
    static constexpr const char* TYPE_VIDEO = "video";
    static constexpr const char* TYPE_PANEL = "panel";
    static constexpr const char* TYPE_BANNER = "banner";
    static constexpr const char* TYPE_STATIC = "static";
    static constexpr const char* TYPE_MORE_APPS = "more_apps";
    static constexpr const char* TYPE_PLAYABLE = "playable";

    static constexpr int STATE_EMPTY = 0;
    static constexpr int STATE_LOADING = 1;
    static constexpr int STATE_LOADED = 2;
    // First retry delay, seconds.
    static constexpr int DEFAULT_TIMEOUT_LENGHT = 3;
    // A load not answered within this many seconds counts as failed.
    static constexpr double LOAD_TIMEOUT = 10.0;

    int state = STATE_EMPTY;
    int ad_network_id = 0;
    AdLocation* ad_location = nullptr;
    std::string key;
    std::string key_no_comp;
    std::string type;
    double preload_timeout = 0.0;
    double start_load_time = 0.0;
    AdService* ad_service = nullptr;
    int max_attempts = -1;
    int attempt = 0;

    AdData(int ad_network_id, std::string key, std::string key_no_comp, std::string type, AdLocation* ad_location);

    void SetAdService(AdService* service);
    void SetMaxAttempts();
    void SetStartedLoading();
    void SetLoaded();
    void SetEmpty();
    void SetFailedToLoad();
    bool CanLoadAd() const;
    // 0 for iteration <= 0, else 3 * 2^(iteration - 1) seconds; computed in
    // 64 bits and held at the largest value rather than wrapping.
    static int64_t GetTimeoutLenght(int iteration);
    void UpdateAdLocation(AdLocation* location);

private:
    void BackOff();
};

}  // namespace Pebblin
