// Base of every ad network wrapper: the units of one network, the
// network's show state with its show lock, the per-type limits on failed
// loads, and the tracking of ad events. A wrapper overrides the virtual
// steps it needs and reports its network's events through the operations
// below.
#pragma once

#include <string>
#include <vector>

#include "ads/AdPreferences.h"

namespace Pebblin {

class AdData;
class AdLocation;
struct AppConfigAdNetwork;

class AdService {
public:
    static constexpr int STATE_DISABLED = 0;
    static constexpr int STATE_ENABLED = 1;
    static constexpr int STATE_SHOWING_AD = 2;

    static constexpr const char* EVENT_INITIALIZED = "initialized";
    static constexpr const char* EVENT_REQUEST = "request";
    static constexpr const char* EVENT_LOADED = "load";
    static constexpr const char* EVENT_SHOW = "show";
    static constexpr const char* EVENT_CLICK = "click";
    static constexpr const char* EVENT_FINISHED = "finished";

    // Seconds of frame time a show may stay open without its close event.
    static constexpr double AD_FAILED_TIMEOUT_ANDROID = 5.0;
    static constexpr double AD_FAILED_TIMEOUT_IOS = 5.0;

    static constexpr int SERVICE_CHARTBOOST = 1;
    static constexpr int SERVICE_INMOBI = 2;
    static constexpr int SERVICE_SUPER_AWESOME = 3;
    static constexpr int SERVICE_KIDOZ = 4;
    static constexpr int SERVICE_AD_MOB = 5;
    static constexpr int SERVICE_APP_LOVIN = 6;
    static constexpr int SERVICE_IRONSOURCE = 7;
    static constexpr int SERVICE_FYBER = 8;
    static constexpr int SERVICE_AERSERV = 9;
    static constexpr int SERVICE_AD_COLONY = 10;
    static constexpr int SERVICE_HEYZAP = 11;
    static constexpr int SERVICE_OGURY = 12;
    static constexpr int SERVICE_FLYMOB = 13;
    static constexpr int SERVICE_REVMOB = 14;
    static constexpr int SERVICE_VUNGLE = 15;
    static constexpr int SERVICE_ENGINE_ADS = 16;
    static constexpr int SERVICE_PEBBLIN = 17;
    static constexpr int SERVICE_POPJAM = 18;
    static constexpr int SERVICE_PLAYABLE = 19;
    static constexpr int SERVICE_STARTAPP = 20;
    static constexpr int SERVICE_HUAWEI = 21;
    static constexpr int SERVICE_TEST_ADS = 100;

    int state = STATE_DISABLED;
    std::string title;
    int service_id = 0;
    std::vector<AdData*> ads;
    AdLocation* location_showing = nullptr;
    AdData* ad_showing = nullptr;
    bool ad_started = false;
    bool ad_completed = false;
    double ad_failed_timeout = 0.0;
    int max_interstitial_attempts = -1;
    int max_interstitial_video_attempts = -1;
    int max_rewarded_video_attempts = -1;
    int max_panel_attempts = -1;
    int max_banner_attempts = -1;
    bool test_mode = false;
    double ad_show_start = 0.0;   // wall-clock seconds

    AdService();
    virtual ~AdService() = default;
    AdService(const AdService&) = delete;
    AdService& operator=(const AdService&) = delete;

    virtual void SetData(const AppConfigAdNetwork& data);
    virtual void LogSDKVersions() {}
    virtual void OnAppPause(bool /*paused*/) {}
    virtual std::vector<std::string> GetVersions() { return {}; }
    virtual void Init() {}
    // `ad_load_preferences` is null until the game sets some.
    virtual bool LoadAd(AdData* /*ad*/, const AdPreferences* /*ad_load_preferences*/) { return true; }
    virtual void HidePanelAd(bool /*show_animation*/) {}
    virtual void HideBannerAd() {}
    virtual bool ShowAd(AdData* ad);
    // The show lock; frame seconds.
    virtual void Update(double dt);

    void SetAdLoaded(const std::string& key, const std::string& type);
    void SetAdEmpty(const std::string& key, const std::string& type);
    void SetAdFailedToLoad(const std::string& key, const std::string& type);
    void SetAdShown(const std::string& key, const std::string& type);
    // State of the first matching unit; -1 when none matches.
    int GetAdState(const std::string& key, const std::string& type) const;
    void AdStarted();
    void AdCompleted(bool completed);
    bool CanShowAd(const AdData* ad) const;
    void TrackEvent(const std::string& event_type, const AdLocation* location, const std::string& ad_type);
    void UpdateSessionAdStats(const std::string& event_type, const std::string& ad_type);

private:
    template <class Fn>
    void ForMatching(const std::string& key, const std::string& type, Fn fn);
};

}  // namespace Pebblin
