// The state of the ad layer in one object, and everything that changes it:
// the start-up that waits for the configuration (and the privacy answers),
// the services, units and locations made from the configuration, which it
// owns until it is reset, the per-frame step and the choice and showing of
// ads. AdServices owns the one the game uses and forwards its static calls
// to it. Main thread only.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdLocationKeyword.h"
#include "ads/AdPreferences.h"

namespace Pebblin {

class AdData;
class AdLocation;
class AdService;

// Called once when a started show ends: true when the ad was watched.
using OnAdFinished = std::function<void(bool _success)>;

class AdOrchestrator {
public:
    static constexpr int STATE_DISABLED = 0;
    static constexpr int STATE_LOADING_CONFIG = 1;
    static constexpr int STATE_WAITING_FOR_PRIVACY_SETTINGS = 2;
    static constexpr int STATE_ENABLED = 3;
    static constexpr int STATE_SHOWING_AD = 4;

    // Seconds the showing state may last before it is ended without a callback.
    static constexpr float SHOWING_WATCHDOG = 60.0f;
    // The weighted pick draws an integer in [0, RANDOM_RANGE - 1).
    static constexpr int RANDOM_RANGE = 65535;

    int state = STATE_DISABLED;
    std::vector<AdData*> unique_ads;
    std::vector<AdService*> ad_services;
    std::vector<AdLocation*> ad_locations;
    // Network ids by ad type, in order of preference; the choice consumes
    // them. Copied from the configuration when it is read, and owned here.
    std::map<std::string, std::vector<int>> ad_priorities;
    // Passed to every load; none until the game sets some.
    std::optional<AdPreferences> ad_load_preferences;
    AdService* active_service = nullptr;
    double forced_ads_timeout = 0.0;
    double forced_location_branch_end_timeout = 0.0;
    int next_ad_delay = 90;
    int forced_location_delay = 600;
    bool ad_completed = false;
    int interstitials_shown = 0;
    int interstitial_videos_shown = 0;
    int rewarded_videos_shown = 0;
    int total_shown = 0;
    bool age_over_kids_protection_limit = false;
    bool consent_to_collect_data = false;
    int user_age = 1;
    bool ad_services_initialized = false;
    bool allow_to_change_privacy_settings = false;
    bool is_privacy_settings_collected = false;
    bool is_privacy_init_locked = false;
    float adShowingStateTimer = 0.0f;
    double start_show_ad = 0.0;   // wall-clock seconds
    OnAdFinished m_onAdFinishedCallback;


    AdOrchestrator();
    ~AdOrchestrator();
    AdOrchestrator(AdOrchestrator&&) noexcept;
    AdOrchestrator& operator=(AdOrchestrator&&) noexcept;

    void Init();
    void Update(double dt);
    void OnApllicationPause(bool paused);

    bool CanShowAd(const AdLocationKeyword& location);
    bool ShowAd(const AdLocationKeyword& location, OnAdFinished callback);
    void HidePanelAd(bool show_animation);
    void HideBannerAd();
    void SetAdLoadPreferences(const AdPreferences& preferences);
    void ResetForcedAdTimeout();
    void ResetForcedLocationBranchEndTimeout();
    bool CanShowForcedAd(const std::string& location);
    std::vector<AdLocation*> SelectLocations(const std::string& keyword);

    void WaitForPrivacySettings(bool lock_privacy_init);
    void UnlockPrivacyInit();
    void SetAgeOverKidsProtectionLimit(bool over);
    void SetDataCollectionConsent(bool consent);
    void SetUserAge(int age);
    void PrivacySettingsCollected();

    std::string GetAdsLog();
    std::string GetAdsLogForLocation(const std::string& location);

    void ReadAppConfig();
    // Back to a new launch's state: every service, unit and location is freed.
    void Reset();

private:
    void KeepUnitsLoaded(double dt);
    void EndOfShow();
    int RandomDraw();

    // Services, units and locations live until Reset; the public lists hold
    // plain pointers into these. Freed locations first, services last.
    std::vector<std::unique_ptr<AdLocation>> owned_locations;
    std::vector<std::unique_ptr<AdData>> owned_units;
    std::vector<std::unique_ptr<AdService>> owned_services;
};

}  // namespace Pebblin
