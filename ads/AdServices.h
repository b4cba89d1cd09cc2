// The one place the game asks for an ad. At start-up it waits for the remote
// configuration (and, where the game asks for it, the privacy answers),
// makes one service per configured network, turns the configured ad list
// into locations and units, keeps the units loaded with retry back-off, and
// shows an ad at a location keyword chosen by priority, fill rate and the
// per-type network priorities. Its state lives in one AdOrchestrator that
// it owns; the static calls and fields forward to it. Main thread only.
//
// Index
//   Start-up      Init, ReadAppConfig (from Update), WaitForPrivacySettings
//   Per frame     Update: timers, master volume, services, watchdog, state step
//   Showing       CanShowAd, CanShowForcedAd, SelectLocations, ShowAd
//   Privacy       the four setters, UnlockPrivacyInit
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ads/AdLocationKeyword.h"
#include "ads/AdOrchestrator.h"
#include "ads/AdPreferences.h"

namespace Pebblin {

class AdServices {
public:
    static constexpr int STATE_DISABLED = AdOrchestrator::STATE_DISABLED;
    static constexpr int STATE_LOADING_CONFIG = AdOrchestrator::STATE_LOADING_CONFIG;
    static constexpr int STATE_WAITING_FOR_PRIVACY_SETTINGS = AdOrchestrator::STATE_WAITING_FOR_PRIVACY_SETTINGS;
    static constexpr int STATE_ENABLED = AdOrchestrator::STATE_ENABLED;
    static constexpr int STATE_SHOWING_AD = AdOrchestrator::STATE_SHOWING_AD;

    static constexpr float SHOWING_WATCHDOG = AdOrchestrator::SHOWING_WATCHDOG;
    static constexpr int RANDOM_RANGE = AdOrchestrator::RANDOM_RANGE;

    // The one orchestrator of the game.
    static AdOrchestrator& Orchestrator();

    // The orchestrator's fields under their own names.
    static inline int& state = Orchestrator().state;
    static inline std::vector<AdData*>& unique_ads = Orchestrator().unique_ads;
    static inline std::vector<AdService*>& ad_services = Orchestrator().ad_services;
    static inline std::vector<AdLocation*>& ad_locations = Orchestrator().ad_locations;
    static inline std::map<std::string, std::vector<int>>& ad_priorities = Orchestrator().ad_priorities;
    static inline std::optional<AdPreferences>& ad_load_preferences = Orchestrator().ad_load_preferences;
    static inline AdService*& active_service = Orchestrator().active_service;
    static inline double& forced_ads_timeout = Orchestrator().forced_ads_timeout;
    static inline double& forced_location_branch_end_timeout = Orchestrator().forced_location_branch_end_timeout;
    static inline int& next_ad_delay = Orchestrator().next_ad_delay;
    static inline int& forced_location_delay = Orchestrator().forced_location_delay;
    static inline bool& ad_completed = Orchestrator().ad_completed;
    static inline int& interstitials_shown = Orchestrator().interstitials_shown;
    static inline int& interstitial_videos_shown = Orchestrator().interstitial_videos_shown;
    static inline int& rewarded_videos_shown = Orchestrator().rewarded_videos_shown;
    static inline int& total_shown = Orchestrator().total_shown;
    static inline bool& age_over_kids_protection_limit = Orchestrator().age_over_kids_protection_limit;
    static inline bool& consent_to_collect_data = Orchestrator().consent_to_collect_data;
    static inline int& user_age = Orchestrator().user_age;
    static inline bool& ad_services_initialized = Orchestrator().ad_services_initialized;
    static inline bool& allow_to_change_privacy_settings = Orchestrator().allow_to_change_privacy_settings;
    static inline bool& is_privacy_settings_collected = Orchestrator().is_privacy_settings_collected;
    static inline bool& is_privacy_init_locked = Orchestrator().is_privacy_init_locked;
    static inline float& adShowingStateTimer = Orchestrator().adShowingStateTimer;
    static inline double& start_show_ad = Orchestrator().start_show_ad;
    static inline OnAdFinished& m_onAdFinishedCallback = Orchestrator().m_onAdFinishedCallback;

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
};

}  // namespace Pebblin
