// The one place the game asks for an ad. At start-up it waits for the remote
// configuration (and, where the game asks for it, the privacy answers),
// makes one service per configured network, turns the configured ad list
// into locations and units, keeps the units loaded with retry back-off, and
// shows an ad at a location keyword chosen by priority, fill rate and the
// per-type network priorities. Static, main thread only.
//
// Index
//   Start-up      Init, ReadAppConfig (from Update), WaitForPrivacySettings
//   Per frame     Update: timers, master volume, services, watchdog, state step
//   Showing       CanShowAd, CanShowForcedAd, SelectLocations, ShowAd
//   Privacy       the four setters, UnlockPrivacyInit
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

class AdServices {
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

    static inline int state = STATE_DISABLED;
    static inline std::vector<AdData*> unique_ads;
    static inline std::vector<AdService*> ad_services;
    static inline std::vector<AdLocation*> ad_locations;
    // Network ids by ad type, in order of preference; the choice consumes
    // them. Copied from the configuration when it is read, and owned here.
    static inline std::map<std::string, std::vector<int>> ad_priorities;
    // Passed to every load; none until the game sets some.
    static inline std::optional<AdPreferences> ad_load_preferences;
    static inline AdService* active_service = nullptr;
    static inline double forced_ads_timeout = 0.0;
    static inline double forced_location_branch_end_timeout = 0.0;
    static inline int next_ad_delay = 90;
    static inline int forced_location_delay = 600;
    static inline bool ad_completed = false;
    static inline int interstitials_shown = 0;
    static inline int interstitial_videos_shown = 0;
    static inline int rewarded_videos_shown = 0;
    static inline int total_shown = 0;
    static inline bool age_over_kids_protection_limit = false;
    static inline bool consent_to_collect_data = false;
    static inline int user_age = 1;
    static inline bool ad_services_initialized = false;
    static inline bool allow_to_change_privacy_settings = false;
    static inline bool is_privacy_settings_collected = false;
    static inline bool is_privacy_init_locked = false;
    static inline float adShowingStateTimer = 0.0f;
    static inline double start_show_ad = 0.0;   // wall-clock seconds
    static inline OnAdFinished m_onAdFinishedCallback;

    // The weighted pick's draw, an integer in [0, 65534]; null: the game's
    // random source. Tests script it.
    static inline std::function<int()> random_source;
    // Whether the social kit reports itself initialised; null: it does.
    static inline std::function<bool()> social_kit_initialized;

    static void Init();
    // dt: the frame time in seconds.
    static void Update(double dt);
    static void OnApllicationPause(bool paused);

    static bool CanShowAd(const AdLocationKeyword& location);
    // True when a show started; the callback is then called once when it
    // ends (never when false is returned).
    static bool ShowAd(const AdLocationKeyword& location, OnAdFinished callback);
    static void HidePanelAd(bool show_animation);
    static void HideBannerAd();
    static void SetAdLoadPreferences(const AdPreferences& preferences);
    static void ResetForcedAdTimeout();
    static void ResetForcedLocationBranchEndTimeout();
    static bool CanShowForcedAd(const std::string& location);
    static std::vector<AdLocation*> SelectLocations(const std::string& keyword);

    static void WaitForPrivacySettings(bool lock_privacy_init);
    static void UnlockPrivacyInit();
    static void SetAgeOverKidsProtectionLimit(bool over);
    static void SetDataCollectionConsent(bool consent);
    static void SetUserAge(int age);
    static void PrivacySettingsCollected();

    static std::string GetAdsLog();
    static std::string GetAdsLogForLocation(const std::string& location);

    // Reads the loaded configuration into services, locations and units.
    static void ReadAppConfig();
    // Forgets every service, unit and location and every field (a new launch; tests).
    static void Reset();

private:
    static void KeepUnitsLoaded(double dt);
    static void EndOfShow();
    static int RandomDraw();
};

}  // namespace Pebblin
