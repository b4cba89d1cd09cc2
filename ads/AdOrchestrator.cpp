/*
 * Drives ads from configuration to finished show through one state value that Update acts on each
 * frame. ReadAppConfig builds services, locations and units and binds them; from then on units are
 * kept loaded, and ShowAd picks a ready one and hands it to its service. While a show runs, Update
 * watches the service's state, and EndOfShow reports the result through the stored callback. Init
 * has to run before updates lead anywhere, and a wait for privacy answers has to be requested
 * before Init, while the state is still disabled.
 */
#include "ads/AdOrchestrator.h"

#include <algorithm>
#include <exception>

#include "ads/AdClock.h"
#include "ads/AdData.h"
#include "ads/AdLocation.h"
#include "ads/AdReporting.h"
#include "ads/AdService.h"
#include "ads/AdServices.h"
#include "ads/AdServiceRegistry.h"
#include "ads/AdSettings.h"
#include "platform/audio/Audio.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "services/AppConfig.h"
#include "services/ServiceRandom.h"
#include "services/SavedData.h"

namespace Pebblin {

namespace {
const char* LogFlag(bool b) { return b ? "True" : "False"; }

std::string NetworkObject(int id) { return AdReporting::GetAdNetworkObjectByServiceID(id); }

// An override counts only when the general switch and its own switch are both on; missing settings
// mean no override.
bool OverridesAge(const AppConfigSettings* s) { return s && s->override_privacy_comp && s->override_age_settings; }
bool OverridesData(const AppConfigSettings* s) { return s && s->override_privacy_comp && s->override_data_settings; }

// Accepts null because there is no active service before the first show or after a finished one.
bool ServiceShowing(const AdService* s) { return s && s->state == AdService::STATE_SHOWING_AD; }
}  // namespace

// ---------------------------------------------------------------------------
// Start-up

AdOrchestrator::AdOrchestrator() = default;
// Defined here, where the owned types are complete; the header only declares them, and unique_ptr
// needs the full type to delete.
AdOrchestrator::~AdOrchestrator() = default;
// The owned objects stay where they are on the heap during a move, so the plain pointers in the
// public lists still point at them.
AdOrchestrator::AdOrchestrator(AdOrchestrator&&) noexcept = default;
AdOrchestrator& AdOrchestrator::operator=(AdOrchestrator&&) noexcept = default;

void AdOrchestrator::Init() {
    forced_ads_timeout = 0.0;
    forced_location_branch_end_timeout = 0.0;
    next_ad_delay = 90;
    forced_location_delay = 600;
    // Each saved answer is read only when its key exists, so a first launch keeps the defaults:
    // not over the limit, no consent, age 1.
    if (SavedData::HasKey("age_over_kids_protection_limit"))
        age_over_kids_protection_limit = SavedData::GetInt("age_over_kids_protection_limit", 0) > 0;
    if (SavedData::HasKey("gave_consent_to_collect_data"))
        consent_to_collect_data = SavedData::GetInt("gave_consent_to_collect_data", 0) > 0;
    if (SavedData::HasKey("privacy_settings_collected"))
        is_privacy_settings_collected = SavedData::GetInt("privacy_settings_collected", 0) > 0;
    if (SavedData::HasKey("age_privacy")) user_age = SavedData::GetInt("age_privacy", user_age);
    // A wait requested before Init is kept. If saved data says the answers were already collected,
    // that wait ends without asking the player again.
    if (state != STATE_WAITING_FOR_PRIVACY_SETTINGS) state = STATE_LOADING_CONFIG;
}

void AdOrchestrator::ReadAppConfig() {
    // The state is left as it was, so the next Update calls this again until the kit is ready.
    if (AdServices::social_kit_initialized && !AdServices::social_kit_initialized()) return;
    ad_services_initialized = true;
    const AppConfigSettings* settings = AdSettings::Settings();

    if (settings && settings->override_privacy_comp) {
        if (settings->override_age_settings) {
            age_over_kids_protection_limit = false;
            user_age = 1;
        }
        if (settings->override_data_settings) consent_to_collect_data = false;
    }
    // Consent cannot stand for a player not over the age limit. The field is cleared directly
    // because the setter does nothing while privacy changes are not allowed; when they are, it
    // also saves the withdrawal.
    if (!age_over_kids_protection_limit && consent_to_collect_data) {
        consent_to_collect_data = false;
        SetDataCollectionConsent(false);
    }
    platform::Log::Info(std::string("Initializing AdServices with age over ") + LogFlag(age_over_kids_protection_limit) + ", age " +
                        std::to_string(user_age) + ", data " + LogFlag(consent_to_collect_data));
    if (!settings || !settings->ads_enabled) {
        state = STATE_DISABLED;
        return;
    }

    // Copied because SelectLocations erases entries as it uses them, and the configuration must
    // keep its full lists.
    for (const auto& entry : settings->ad_priorities)
        ad_priorities[entry.type] = std::vector<int>(entry.ad_networks.begin(), entry.ad_networks.end());

    // Services, one per network id.
    for (const AppConfigAdNetwork& entry : AppConfig::ad_networks) {
        // An entry whose document had no settings object reads as disabled:
        // its limits, keys and kids-protection flag live there.
        if (!entry.settings.enabled) continue;
        AdService* service = nullptr;
        // A second entry for the same network id updates the existing service through SetData and
        // does not run Init again.
        for (AdService* s : ad_services)
            if (s->service_id == entry.ad_network_id) {
                service = s;
                break;
            }
        const bool found = service != nullptr;
        std::unique_ptr<AdService> made;
        if (!found) {
            made = AdServiceRegistry::Create(entry.ad_network_id);
            if (!made) continue;
            service = made.get();
        }
        // For a player over the age limit, a network is used only if its settings allow it; a
        // service just made for a refused entry is freed on leaving this pass.
        if (age_over_kids_protection_limit && !entry.settings.allow_no_comp) continue;
        try {
            service->SetData(entry);
            if (found) continue;
            // Init runs after SetData, so the service already has its entry. If either throws, a
            // new service never reaches the lists and the remaining networks are still set up.
            service->Init();
        } catch (const std::exception& e) {
            AdReporting::LogError("ads", NetworkObject(entry.ad_network_id), "ads_failed_init", e.what());
            platform::Log::Error("Failed to add ad service ID: " + entry.title + " with error: " + e.what());
            continue;
        }
        // Moving the unique_ptr does not move the service, so the plain pointer stored here stays
        // valid.
        ad_services.push_back(service);
        owned_services.push_back(std::move(made));
    }

    // Locations and units.
    for (const AppConfigLocation& location : AppConfig::ads) {
        for (const AppConfigAd& entry : location.ad) {
            if (!entry.enabled) continue;
            auto owned = std::make_unique<AdLocation>(AdLocationKeyword(location.keyword), location.location_id, entry.campaign_id,
                                                      entry.ad_id, static_cast<double>(entry.fill_rate), entry.priority);
            AdLocation* ad_location = owned.get();
            owned_locations.push_back(std::move(owned));
            ad_locations.push_back(ad_location);
            AdData* unit = nullptr;
            // Network, key and type identify a unit. Two places configured with the same three
            // values get two AdLocations but one AdData, so the ad is loaded once; key_no_comp is
            // not compared, and the first entry's value stays.
            for (AdData* u : unique_ads)
                if (u->ad_network_id == entry.ad_network_id && u->key == entry.key && u->type == entry.type) {
                    unit = u;
                    break;
                }
            if (unit) {
                // The last place read wins for now; ShowAd sets the place actually used before
                // each show.
                unit->ad_location = ad_location;
            } else {
                owned_units.push_back(
                    std::make_unique<AdData>(entry.ad_network_id, entry.key, entry.key_no_comp, entry.type, ad_location));
                unit = owned_units.back().get();
                unique_ads.push_back(unit);
            }
            ad_location->ad = unit;
        }
    }

    // Binding. A unit whose network has no service leaves the list; its
    // locations keep it, but it never loads, so they are never candidates.
    std::erase_if(unique_ads, [this](AdData* unit) {
        // The predicate also does the binding: a match gives the unit its service and attempt
        // limit and adds it to that service's list. Units left in unique_ads therefore have a
        // service, which KeepUnitsLoaded relies on when it calls through the pointer unchecked.
        for (AdService* s : ad_services)
            if (s->service_id == unit->ad_network_id) {
                unit->SetAdService(s);
                s->ads.push_back(unit);
                return false;
            }
        return true;
    });

    forced_ads_timeout = settings->first_ad_delay;
    next_ad_delay = settings->next_ad_delay;
    forced_location_delay = settings->forced_video_ad_interval;
    // The branch-end place starts with a full interval to wait, while other forced places wait
    // only for the first-ad delay.
    forced_location_branch_end_timeout = settings->forced_video_ad_interval;

    // Without both a service and a bound unit there is nothing to show, and the layer stays
    // disabled.
    if (!ad_services.empty() && !unique_ads.empty()) {
        platform::Log::Info("AdServices.ReadAppConfig 3");
        state = STATE_ENABLED;
    } else {
        state = STATE_DISABLED;
    }
}

// ---------------------------------------------------------------------------
// Per frame

void AdOrchestrator::Update(double dt) {
    // Both timers run in every state, also during a show, and go on below zero; a negative value
    // means the wait is over.
    forced_ads_timeout -= dt;
    forced_location_branch_end_timeout -= dt;
    platform::Audio::SetMasterVolume(ServiceShowing(active_service) ? 0.0f : 1.0f);

    // Services are updated before the state is examined, so a show that ends in this step is
    // picked up by EndOfShow in the same frame.
    if (state == STATE_WAITING_FOR_PRIVACY_SETTINGS || state == STATE_ENABLED || state == STATE_SHOWING_AD)
        for (size_t i = 0; i < ad_services.size(); ++i) ad_services[i]->Update(dt);

    if (state == STATE_SHOWING_AD) {
        // Zero means not started: the first frame of a show sets 60 seconds and counting begins
        // with the next. At 0.5 seconds a frame the limit is reached after 120 further updates.
        if (adShowingStateTimer <= 0.0f) {
            adShowingStateTimer = SHOWING_WATCHDOG;
        } else {
            adShowingStateTimer -= static_cast<float>(dt);
            if (adShowingStateTimer <= 0.0f) {
                // The show is given up on: its callback is never called.
                state = STATE_ENABLED;
                m_onAdFinishedCallback = nullptr;
            }
        }
    } else {
        // Clearing it outside a show lets the next one begin with the full limit.
        adShowingStateTimer = 0.0f;
    }

    switch (state) {
        case STATE_LOADING_CONFIG:
            if (AdSettings::ConfigLoaded()) ReadAppConfig();
            break;
        case STATE_WAITING_FOR_PRIVACY_SETTINGS:
            // Three conditions must hold: the configuration is loaded, the answers are in, and the
            // lock set by WaitForPrivacySettings has been released.
            if (AdSettings::ConfigLoaded() && is_privacy_settings_collected && !is_privacy_init_locked) ReadAppConfig();
            break;
        case STATE_ENABLED:
            KeepUnitsLoaded(dt);
            break;
        case STATE_SHOWING_AD:
            EndOfShow();
            break;
        default:
            break;
    }
}

void AdOrchestrator::KeepUnitsLoaded(double dt) {
    for (size_t i = 0; i < unique_ads.size(); ++i) {
        AdData* unit = unique_ads[i];
        // One countdown serves two purposes: the time left to answer while loading, and the wait
        // before the next try after a failure.
        unit->preload_timeout -= dt;
        if (unit->preload_timeout > 0.0) continue;
        if (unit->state == AdData::STATE_LOADING) {
            // This replaces the countdown with the back-off delay, so the retry comes in a later
            // frame. A new unit timing out for the first time waits 3 seconds, then 6, then 12.
            unit->SetFailedToLoad();   // the load timed out
        } else if (unit->CanLoadAd()) {
            try {
                unit->ad_service->LoadAd(unit, ad_load_preferences ? &*ad_load_preferences : nullptr);
            } catch (const std::exception& e) {
                AdReporting::LogError("ads", NetworkObject(unit->ad_service->service_id), "ads_failed_load", e.what());
                platform::Log::Error("Failed to load ad from ad service ID: " + unit->ad_service->title + " with error: " + e.what());
            }
        }
    }
}

void AdOrchestrator::EndOfShow() {
    // The show is over once the service leaves its showing state, however it got there.
    if (!active_service || ServiceShowing(active_service)) return;
    // Copied first, because active_service is cleared before the callback gets the result.
    ad_completed = active_service->ad_completed;
    // The pause between forced ads is counted from the end of a show, and a show from any place
    // restarts it, opt-in ones included.
    ResetForcedAdTimeout();
    const double seconds = AdClock::RealNow() - start_show_ad;
    AdReporting::Log("ads", NetworkObject(active_service->service_id), "ads_shown", std::string("completed ") + LogFlag(ad_completed),
                     seconds);
    // The state is settled before the callback runs, so a callback that
    // asks for the next ad finds the orchestrator ready for it.
    OnAdFinished callback = std::move(m_onAdFinishedCallback);
    // A moved-from std::function has no specified content, so it is emptied explicitly; this must
    // come before the call, or it would wipe a callback stored by a new ShowAd.
    m_onAdFinishedCallback = nullptr;
    active_service = nullptr;
    state = STATE_ENABLED;
    if (callback) callback(ad_completed);
}

void AdOrchestrator::OnApllicationPause(bool paused) {
    for (size_t i = 0; i < ad_services.size(); ++i) ad_services[i]->OnAppPause(paused);
    // Checked after the services were told, so a show that a service ends on pause is not logged
    // as an exit.
    if (paused && ServiceShowing(active_service))
        AdReporting::Log("ads", NetworkObject(active_service->service_id), "ads_exit_while_playing", "none", 0);
}

// ---------------------------------------------------------------------------
// Showing

bool AdOrchestrator::CanShowForcedAd(const std::string& location) {
    if (!AdLocation::IsLocationForced(location)) return false;
    // This place has to outwait both timers. The tests are strict: right after Init both are 0,
    // and nothing forced passes until an Update has taken them below zero.
    if (location == AdLocation::KEYWORD_BRANCH_END.keyword)
        return forced_location_branch_end_timeout < 0.0 && forced_ads_timeout < 0.0;
    return forced_ads_timeout < 0.0;
}

bool AdOrchestrator::CanShowAd(const AdLocationKeyword& location) {
    if (state != STATE_ENABLED) return false;
    const std::string& k = location.keyword;
    if (AdLocation::IsLocationForced(k) && !(CanShowForcedAd(k) && AdSettings::InterstitialAdsEnabled())) return false;
    // Forced places are not in the soft table, so a ".full" build refuses them even when the
    // timers have run out.
    if (AdSettings::BundleIdPostfix() == ".full" && !AdLocation::IsLocationSoft(k)) return false;
    for (const AdLocation* l : ad_locations)
        if (l->keyword.keyword == k && l->ad && l->ad->state == AdData::STATE_LOADED && l->ad->ad_service &&
            l->ad->ad_service->state == AdService::STATE_ENABLED)
            return true;
    return false;
}

int AdOrchestrator::RandomDraw() {
    int n = AdServices::random_source ? AdServices::random_source() : ServiceRandom::Range(0, RANDOM_RANGE);
    // A replaced random source may return anything; the clamp keeps the draw within 0 to 65534.
    return std::clamp(n, 0, RANDOM_RANGE - 1);
}

std::vector<AdLocation*> AdOrchestrator::SelectLocations(const std::string& keyword) {
    std::vector<AdLocation*> c;
    for (AdLocation* l : ad_locations)
        if (l->keyword.keyword == keyword && l->ad && l->ad->state == AdData::STATE_LOADED && l->ad->ad_service &&
            l->ad->ad_service->state == AdService::STATE_ENABLED)
            c.push_back(l);
    // With one candidate or none there is nothing to choose, so no number is drawn and no network
    // preference is used up.
    if (c.size() < 2) return c;

    // Stable bubble sort: equal priorities keep their list order.
    for (size_t pass = 0; pass + 1 < c.size(); ++pass)
        for (size_t i = 0; i + 1 < c.size() - pass; ++i)
            if (c[i]->priority > c[i + 1]->priority) std::swap(c[i], c[i + 1]);

    double sum = 0.0;
    for (const AdLocation* l : c) sum += l->fill_rate;
    // The draw is below 65536, so r stays below a positive sum and the loop finds a candidate.
    // Fill rates 1 and 3 with draw 32768 give r = 2: the running total 1 is too small, 4 is
    // enough, and the second is picked.
    const double r = sum * RandomDraw() / 65536.0;
    double running = 0.0;
    for (size_t i = 0; i < c.size(); ++i) {
        running += c[i]->fill_rate;
        if (r <= running) {
            // The pick trades places with the first; the others stay behind it as fallbacks.
            if (i != 0) std::swap(c[0], c[i]);
            break;
        }
    }

    // A preference list for the picked unit's type overrides the weighted pick. With networks 7,
    // 4, 9 and candidates from 9 and 4, network 7 is passed over, 4 moves to the front, and 7, 9
    // remain for later calls.
    if (auto it = ad_priorities.find(c[0]->ad->type); it != ad_priorities.end()) {
        std::vector<int>& networks = it->second;
        for (size_t n = 0; n < networks.size(); ++n) {
            auto match = std::find_if(c.begin(), c.end(), [&](const AdLocation* l) { return l->ad->ad_network_id == networks[n]; });
            if (match == c.end()) continue;
            // Used up for good, even if the show then fails, so calling this method just to look
            // changes later choices. Once the list is empty the weighted pick stands.
            networks.erase(networks.begin() + static_cast<long>(n));
            if (match != c.begin()) std::iter_swap(c.begin(), match);
            break;
        }
    }
    return c;
}

bool AdOrchestrator::ShowAd(const AdLocationKeyword& location, OnAdFinished callback) {
    if (state != STATE_ENABLED || !CanShowAd(location)) return false;
    const std::string& k = location.keyword;
    for (AdLocation* candidate : SelectLocations(k)) {
        AdData* unit = candidate->ad;
        AdService* service = unit->ad_service;
        // A shared unit may still point at another place, so it is set before the service sees it.
        unit->ad_location = candidate;
        try {
            // A refusal or an exception moves on to the next candidate; the orchestrator's state
            // changes only after a service has accepted.
            if (!service->ShowAd(unit)) continue;
        } catch (const std::exception& e) {
            AdReporting::LogError("ads", NetworkObject(service->service_id), "ads_failed_show", e.what());
            platform::Log::Error("Failed to show ad from ad service ID: " + service->title + " with error: " + e.what());
            continue;
        }
        start_show_ad = AdClock::RealNow();
        platform::Log::Info("AdServices.ShowAd, service: " + std::to_string(service->service_id) + ", no_comp: " +
                            LogFlag(age_over_kids_protection_limit) + ", data: " + LogFlag(consent_to_collect_data));
        active_service = service;
        if (k == AdLocation::KEYWORD_BRANCH_END.keyword) ResetForcedLocationBranchEndTimeout();
        // Taken over only on success. When ShowAd returns false the callback is never called, and
        // the caller has to go on by itself.
        m_onAdFinishedCallback = std::move(callback);
        state = STATE_SHOWING_AD;
        return true;
    }
    return false;
}

void AdOrchestrator::HidePanelAd(bool show_animation) {
    for (size_t i = 0; i < ad_services.size(); ++i) ad_services[i]->HidePanelAd(show_animation);
}

void AdOrchestrator::HideBannerAd() {
    for (size_t i = 0; i < ad_services.size(); ++i) ad_services[i]->HideBannerAd();
}

void AdOrchestrator::SetAdLoadPreferences(const AdPreferences& preferences) { ad_load_preferences = preferences; }

// The larger value wins, so a reset never shortens a wait: 200 seconds left stay 200 with a delay
// of 90, while -5 becomes 90.
void AdOrchestrator::ResetForcedAdTimeout() { forced_ads_timeout = std::max(forced_ads_timeout, static_cast<double>(next_ad_delay)); }

void AdOrchestrator::ResetForcedLocationBranchEndTimeout() {
    forced_location_branch_end_timeout = std::max(forced_location_branch_end_timeout, static_cast<double>(forced_location_delay));
}

// ---------------------------------------------------------------------------
// Privacy

void AdOrchestrator::WaitForPrivacySettings(bool lock_privacy_init) {
    // Refused once Init has moved the state on or the configuration has been read, since the
    // services would already be set up without the answers.
    if (ad_services_initialized || state != STATE_DISABLED) {
        platform::Log::Info("AdServices.WaitForPrivacySettings: Failed to initialize.");
        return;
    }
    is_privacy_init_locked = lock_privacy_init;
    // The privacy setters below ignore every call until this is set.
    allow_to_change_privacy_settings = true;
    state = STATE_WAITING_FOR_PRIVACY_SETTINGS;
    AdReporting::WaitForPrivacyAnswers();
    platform::Log::Info("AdServices.WaitForPrivacySettings: Initialized successfully!");
}

void AdOrchestrator::UnlockPrivacyInit() { is_privacy_init_locked = false; }

void AdOrchestrator::SetAgeOverKidsProtectionLimit(bool over) {
    if (!allow_to_change_privacy_settings) return;
    // Under an override the value in use stays forced, but the player's answer is still saved and
    // is read at a later launch.
    if (!OverridesAge(AdSettings::Settings())) age_over_kids_protection_limit = over;
    SavedData::SetInt("age_over_kids_protection_limit", over ? 1 : 0);
}

void AdOrchestrator::SetDataCollectionConsent(bool consent) {
    if (!allow_to_change_privacy_settings) return;
    if (!OverridesData(AdSettings::Settings())) consent_to_collect_data = consent;
    SavedData::SetInt("gave_consent_to_collect_data", consent ? 1 : 0);
    AdReporting::RefreshConsoleAdsTab();
}

void AdOrchestrator::SetUserAge(int age) {
    if (!allow_to_change_privacy_settings) return;
    if (!OverridesAge(AdSettings::Settings())) user_age = age;
    SavedData::SetInt("age_privacy", age);
    AdReporting::RefreshConsoleAdsTab();
}

void AdOrchestrator::PrivacySettingsCollected() {
    if (!allow_to_change_privacy_settings) return;
    // Set after the answers themselves, because the next Update may read the configuration and
    // start the services with them.
    is_privacy_settings_collected = true;
    SavedData::SetInt("privacy_settings_collected", 1);
}

// ---------------------------------------------------------------------------
// Console

std::string AdOrchestrator::GetAdsLog() { return GetAdsLogForLocation("between_scenes") + GetAdsLogForLocation("movie_theater"); }

std::string AdOrchestrator::GetAdsLogForLocation(const std::string& location) {
    std::string out;
    for (const AdLocation* l : ad_locations) {
        // Places whose network got no service are left out. A unit shared by two places of the
        // same name appears twice, since the rows follow locations.
        if (l->keyword.keyword != location || !l->ad || !l->ad->ad_service) continue;
        const AdData* unit = l->ad;
        const char* mark = unit->state == AdData::STATE_LOADING  ? "?"
                           : unit->state == AdData::STATE_LOADED ? "<color=green>+</color>"
                                                                 : "<color=red>-</color>";
        out += location + ": " + unit->ad_service->title + " " + unit->type + " (<b>" + mark + "</b>)\n";
    }
    return out;
}

// Assigning a fresh object frees everything owned and clears the lists, timers and callback. Saved
// answers stay in SavedData, so Init restores them. It must not be called from inside a service's
// own update, which would free the service while it runs.
void AdOrchestrator::Reset() {
    *this = AdOrchestrator();
    AdReporting::ResetPrivacyWait();
}

}  // namespace Pebblin
