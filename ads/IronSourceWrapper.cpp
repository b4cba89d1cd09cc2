/*
 * Runs the IronSource mediation kit as one ad service: it starts the kit with the player's privacy
 * answers, passes loads and shows to it, and turns its events into unit states, tracking events
 * and a show result. SetData has to come before Init, which uses the key picked there; until Init
 * creates the kit, loads and shows are refused. An interstitial's result is settled in its closed
 * event, a rewarded video's in Update, as the reward event may follow the closed one. The fields
 * completed, wait_for_reward and iteration_count carry it from OnKitEvent to Update.
 */
#include "ads/IronSourceWrapper.h"

#include <exception>

#include "ads/AdData.h"
#include "ads/AdServiceRegistry.h"
#include "ads/AdServices.h"
#include "platform/core/Log.h"
#include "platform/native/FacebookAdSettingsKit.h"
#include "platform/native/MediationKit.h"
#include "platform/native/SingularAdRevenueKit.h"
#include "services/AppConfigAdNetwork.h"
#include "services/SDKDebug.h"

namespace Pebblin {

using platform::MediationKit;
using platform::MediationKitEvent;
using Utils::Debug::SDKDebug;
using Utils::Debug::ServiceName;

namespace {
void IronSourceDebug(const std::string& line) { SDKDebug::Log(ServiceName::IronSourceMediation, line); }
const char* MetaDataFlag(bool b) { return b ? "true" : "false"; }
}  // namespace

IronSourceWrapper::IronSourceWrapper() { service_id = SERVICE_IRONSOURCE; }

IronSourceWrapper::~IronSourceWrapper() = default;

void IronSourceWrapper::SetData(const AppConfigAdNetwork& data) {
    AdService::SetData(data);
    // The key is picked once, here, from the age flag as it stands now, so the age answer has to
    // be set before this call. A flag changed later alters what Init sends as metadata but not the
    // key.
    APP_KEY = AdServices::age_over_kids_protection_limit ? data.settings.key1_no_comp : data.settings.key1;
}

void IronSourceWrapper::OnAppPause(bool paused) {
    if (kit) kit->onApplicationPause(paused);
}

// ---------------------------------------------------------------------------
// Start-up

void IronSourceWrapper::Init() {
    SDKDebug::InitDebugService(ServiceName::IronSourceMediation);
    // Without a key the kit is never created and the state is left as it was; the null checks on
    // kit elsewhere rely on this.
    if (APP_KEY.empty()) return;
    const bool child = !AdServices::age_over_kids_protection_limit;
    // Consent counts only for a player over the age limit: with the age flag false, child is true
    // and consent is false whatever the player answered.
    const bool consent = !child && AdServices::consent_to_collect_data;

    kit = MediationKit::Create();
    // Consent and the child flags are set before kit->init, so that the mediated networks start
    // with them already in place.
    kit->setConsent(consent);
    kit->setMetaData("do_not_sell", "true");
    kit->setMetaData("AdColony_COPPA", MetaDataFlag(child));
    kit->setMetaData("AdMob_TFCD", MetaDataFlag(child));
    kit->setMetaData("AdMob_TFUA", MetaDataFlag(child));
    kit->setMetaData("AppLovin_AgeRestrictedUser", MetaDataFlag(child));
    // This key takes 1 or 0 where the others take true or false.
    kit->setMetaData("Pangle_COPPA", child ? "1" : "0");
    kit->setMetaData(ENGINE_ADS_CHILD_DIRECTED_KEY, MetaDataFlag(child));

    platform::FacebookAdSettingsKit::SetAdvertiserTrackingEnabled(consent);
    platform::FacebookAdSettingsKit::SetDataProcessingOptions({});

    // An error from the kit's start reaches the orchestrator, which leaves
    // the network out.
    kit->init(APP_KEY);
    // The listener keeps a plain pointer to this object, so the wrapper has to stay alive, at the
    // same address, for as long as the kit can deliver events.
    kit->SetListener([this](const MediationKitEvent& e) { OnKitEvent(e); });
    kit->validateIntegration();
    IronSourceDebug("IronSource Mediation: Initialized with app key: " + APP_KEY);
    // Reached only when the kit's start did not throw.
    state = STATE_ENABLED;
}

// ---------------------------------------------------------------------------
// Loading and showing

bool IronSourceWrapper::LoadAd(AdData* ad, const AdPreferences* ad_load_preferences) {
    // Only an empty unit may start a load, which keeps a second request from going out while one
    // is pending or an ad is already held.
    if (!ad || !kit || ad->state != AdData::STATE_EMPTY) return false;
    try {
        if (ad->type == AdData::TYPE_INTERSTITIAL) {
            IronSourceDebug("IronSource Mediation: Load interstitial ad");
            kit->loadInterstitial();
        } else if (ad->type == AdData::TYPE_VIDEO) {
            // The kit loads rewarded videos by itself and reports availability.
            IronSourceDebug("IronSource Mediation: Load video ad");
        } else if (ad->type == AdData::TYPE_BANNER) {
            if (!LoadBanner(ad, ad_load_preferences)) return false;
        } else {
            return false;
        }
        // Marked only after the kit call has returned. If the kit throws, the unit stays empty and
        // false is returned, so the load can be tried again. For a video this mark is all that
        // happens here; Update or the availability event later reports it loaded.
        ad->SetStartedLoading();
        return true;
    } catch (const std::exception& e) {
        platform::Log::Error(std::string("IronSource LoadAd exception: ") + e.what());
    }
    return false;
}

bool IronSourceWrapper::LoadBanner(AdData* /*ad*/, const AdPreferences* preferences) {
    // A banner needs a position and a size, so it cannot load until the game has set its
    // preferences.
    if (!preferences) return false;
    IronSourceDebug("IronSource Mediation: Load banner ad");
    int position = 0;
    switch (preferences->banner_position) {
        case BannerPosition::TOP: position = MediationKit::BANNER_POSITION_TOP; break;
        case BannerPosition::BOTTOM: position = MediationKit::BANNER_POSITION_BOTTOM; break;
        default: return false;
    }
    MediationKit::BannerSize size;
    switch (preferences->banner_size) {
        case BannerSize::SMART: size = MediationKit::BannerSize::SMART; break;
        case BannerSize::LARGE: size = MediationKit::BannerSize::LARGE; break;
        case BannerSize::SMALL: size = MediationKit::BannerSize::BANNER; break;
        // An unlisted size or position refuses the load before the kit is called, so size is never
        // read unset.
        default: return false;
    }
    kit->loadBanner(size, position);
    // Loaded hidden: it appears only when shown.
    kit->hideBanner();
    return true;
}

bool IronSourceWrapper::ShowAd(AdData* ad) {
    AdService::ShowAd(ad);
    if (!ad || !kit) return false;
    try {
        if (ad->type == AdData::TYPE_INTERSTITIAL) {
            // The kit's own readiness decides, since the unit's recorded state may be out of date.
            // A unit the kit cannot show is emptied and the show is refused.
            if (!kit->isInterstitialReady()) {
                ad->SetEmpty();
                return false;
            }
            IronSourceDebug("IronSource Mediation: Show interstitial ad");
            kit->showInterstitial();
            state = STATE_SHOWING_AD;
            return true;
        }
        if (ad->type == AdData::TYPE_VIDEO) {
            if (!kit->isRewardedVideoAvailable()) {
                ad->SetEmpty();
                return false;
            }
            IronSourceDebug("IronSource Mediation: Show video ad");
            kit->showRewardedVideo();
            state = STATE_SHOWING_AD;
            // Clears the reward of the previous video. Otherwise a video closed early after a
            // rewarded one would be reported as watched.
            completed = false;
            // The video unit is emptied as soon as the show starts, while an interstitial keeps
            // its state until its closed event.
            ad->SetEmpty();
            return true;
        }
        if (ad->type == AdData::TYPE_BANNER) {
            // The service stays enabled, so the orchestrator ends the show
            // on its next frame while the banner stays up.
            IronSourceDebug("IronSource Mediation: Show banner ad");
            kit->displayBanner();
            return true;
        }
    } catch (const std::exception& e) {
        platform::Log::Error(std::string("IronSource ShowAd exception: ") + e.what());
    }
    return false;
}

void IronSourceWrapper::HideBannerAd() {
    IronSourceDebug("IronSource Mediation: Hide banner ad");
    if (kit) kit->hideBanner();
}

// ---------------------------------------------------------------------------
// Per frame

void IronSourceWrapper::Update(double dt) {
    AdService::Update(dt);
    // A second way for a video to become loaded, besides the availability event: it catches a
    // video the kit already holds when no event reports it. The state test keeps SetAdLoaded from
    // being called again on every frame once the unit is loaded.
    const int video_state = GetAdState("", AdData::TYPE_VIDEO);
    if (kit && (video_state == AdData::STATE_EMPTY || video_state == AdData::STATE_LOADING) && kit->isRewardedVideoAvailable()) {
        IronSourceDebug("IronSource Mediation: Event video ad loaded in update");
        SetAdLoaded("", AdData::TYPE_VIDEO);
    }
    if (!wait_for_reward) return;
    // After a video closes, waits for its reward, counted in calls to Update and not in seconds.
    // The count starts at 0 and the test is inclusive, so a limit of 2 would give three waiting
    // calls and finish on the fourth. A reward that has already arrived ends the wait at once.
    if (!completed && iteration_count <= WAIT_ITERATION_LIMIT) {
        iteration_count += 1;
        return;
    }
    IronSourceDebug("IronSource Mediation: Event video ad gave reward in update");
    iteration_count = 0;
    wait_for_reward = false;
    // Passes on false when the wait ran out without a reward. A reward event arriving after this
    // no longer changes the result.
    AdCompleted(completed);
    state = STATE_ENABLED;
    TrackEvent(EVENT_FINISHED, location_showing, AdData::TYPE_VIDEO);
    SetAdEmpty("", AdData::TYPE_VIDEO);
}

// ---------------------------------------------------------------------------
// Kit events

void IronSourceWrapper::OnKitEvent(const MediationKitEvent& e) {
    const std::string I = AdData::TYPE_INTERSTITIAL, V = AdData::TYPE_VIDEO, B = AdData::TYPE_BANNER;
    // There is no default case, so an event kind not listed here is ignored.
    switch (e.kind) {
        case MediationKitEvent::INTERSTITIAL_READY:
            IronSourceDebug("IronSource Mediation: Event interstitial ad loaded");
            SetAdLoaded("", I);
            TrackEvent(EVENT_LOADED, location_showing, I);
            break;
        case MediationKitEvent::INTERSTITIAL_LOAD_FAILED:
            IronSourceDebug("IronSource Mediation: Event failed to load interstitial ad " + e.error);
            SetAdFailedToLoad("", I);
            break;
        case MediationKitEvent::INTERSTITIAL_OPENED:
            IronSourceDebug("IronSource Mediation: Event interstitial ad opened");
            AdStarted();
            TrackEvent(EVENT_SHOW, location_showing, I);
            break;
        case MediationKitEvent::INTERSTITIAL_SHOW_SUCCEEDED:
            IronSourceDebug("IronSource Mediation: Event interstitial ad shown successfully");
            break;
        case MediationKitEvent::INTERSTITIAL_SHOW_FAILED:
            // The show lock ends the show.
            IronSourceDebug("IronSource Mediation: Event failed to show interstitial ad");
            break;
        case MediationKitEvent::INTERSTITIAL_CLICKED:
            IronSourceDebug("IronSource Mediation: Event interstitial ad clicked");
            TrackEvent(EVENT_CLICK, location_showing, I);
            break;
        case MediationKitEvent::INTERSTITIAL_CLOSED:
            IronSourceDebug("IronSource Mediation: Event interstitial ad closed");
            // An interstitial has no reward event, so closing it counts as watched.
            AdCompleted(true);
            // Leaving the showing state is what lets the orchestrator end the show.
            state = STATE_ENABLED;
            TrackEvent(EVENT_FINISHED, location_showing, I);
            SetAdEmpty("", I);
            break;
        case MediationKitEvent::VIDEO_OPENED:
            IronSourceDebug("IronSource Mediation: Event video ad opened");
            AdStarted();
            TrackEvent(EVENT_SHOW, location_showing, V);
            break;
        case MediationKitEvent::VIDEO_CLOSED:
            IronSourceDebug("IronSource Mediation: Event video ad closed");
            iteration_count = 0;
            // Closing does not finish the show: the service stays in its showing state until
            // Update has the reward or gives up waiting for it.
            wait_for_reward = true;
            break;
        case MediationKitEvent::VIDEO_AVAILABILITY_CHANGED:
            IronSourceDebug(std::string("IronSource Mediation: Event video ad availability changed to ") + (e.available ? "True" : "False"));
            // Availability can also be withdrawn; the unit is then treated as a failed load.
            if (e.available)
                SetAdLoaded("", V);
            else
                SetAdFailedToLoad("", V);
            break;
        case MediationKitEvent::VIDEO_STARTED: IronSourceDebug("IronSource Mediation: Event video ad started"); break;
        case MediationKitEvent::VIDEO_ENDED: IronSourceDebug("IronSource Mediation: Event video ad ended"); break;
        case MediationKitEvent::VIDEO_CLICKED:
            IronSourceDebug("IronSource Mediation: Event video ad clicked");
            TrackEvent(EVENT_CLICK, location_showing, V);
            break;
        case MediationKitEvent::VIDEO_REWARDED:
            IronSourceDebug("IronSource Mediation: Event video ad gave reward");
            // Only noted here; Update reports it once the video has closed, so the reward and
            // closed events may come in either order.
            completed = true;
            break;
        case MediationKitEvent::VIDEO_SHOW_FAILED:
            IronSourceDebug("IronSource Mediation: Event failed to show video ad");
            SetAdFailedToLoad("", V);
            break;
        case MediationKitEvent::BANNER_LOADED:
            IronSourceDebug("IronSource Mediation: Event banner ad loaded");
            SetAdLoaded("", B);
            break;
        case MediationKitEvent::BANNER_LOAD_FAILED:
            IronSourceDebug("IronSource Mediation: Event failed to load banner ad");
            SetAdFailedToLoad("", B);
            break;
        case MediationKitEvent::BANNER_CLICKED:
            IronSourceDebug("IronSource Mediation: Event banner ad clicked");
            TrackEvent(EVENT_CLICK, location_showing, B);
            break;
        case MediationKitEvent::BANNER_SCREEN_PRESENTED: IronSourceDebug("IronSource Mediation: Event banner ad shown"); break;
        case MediationKitEvent::BANNER_SCREEN_DISMISSED: IronSourceDebug("IronSource Mediation: Event banner ad closed"); break;
        case MediationKitEvent::BANNER_LEFT_APPLICATION: IronSourceDebug("IronSource Mediation: Event banner ad left application"); break;
        case MediationKitEvent::IMPRESSION_SUCCESS: ReportAdRevenue(e.impression); break;
    }
}

void IronSourceWrapper::ReportAdRevenue(const platform::MediationImpression& impression) {
    // Tests whether a revenue value is present, not its size: an impression worth 0 is still
    // reported, one without a value is dropped.
    if (!impression.revenue) return;
    platform::SingularAdRevenue record;
    record.network = "IronSource";
    // The currency is a fixed constant and is not taken from the impression.
    record.currency = AD_REVENUE_UNIT;
    record.revenue = *impression.revenue;
    record.ad_unit_id = impression.instance_id;
    record.ad_unit_name = impression.instance_name;
    record.impression_id = impression.auction_id;
    record.network_name = impression.ad_network;
    record.placement_name = impression.placement;
    record.ad_type = impression.ad_unit;
    platform::SingularAdRevenueKit::AdRevenue(record);
}

void IronSourceWrapper::Register() {
    // Stores a factory under the class name, so a wrapper is built only when the registry calls
    // it. The registry has to know a wrapper name for SERVICE_IRONSOURCE, as the result is
    // dereferenced directly.
    AdServiceRegistry::Register(AdServiceRegistry::ClassName(*AdServiceRegistry::WrapperName(SERVICE_IRONSOURCE)),
                                [] { return std::make_unique<IronSourceWrapper>(); });
}

}  // namespace Pebblin
