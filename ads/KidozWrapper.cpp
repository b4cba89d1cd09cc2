/*
 * Hands requests to the kit and turns its string-named events back into the base class's show
 * state and tracking. SetData has to run before Init, because Init gives up without both
 * credentials, and LoadAd and ShowAd refuse to work without the kit that Init creates. A true
 * result from either of them means only that the request was passed on; what came of it arrives
 * later in OnKitEvent. The completed flag links the two halves: ShowAd clears it, events set it,
 * and a close event hands it to AdCompleted.
 */
#include "ads/KidozWrapper.h"

#include <exception>

#include "ads/AdData.h"
#include "ads/AdServiceRegistry.h"
#include "ads/AdServices.h"
#include "platform/core/Log.h"
#include "platform/native/KidozKit.h"
#include "services/AppConfigAdNetwork.h"
#include "services/SDKDebug.h"

namespace Pebblin {

using Utils::Debug::SDKDebug;
using Utils::Debug::ServiceName;

namespace {
void KidozDebug(const std::string& line) { SDKDebug::Log(ServiceName::Kidoz, line); }
}  // namespace

KidozWrapper::KidozWrapper() { service_id = SERVICE_KIDOZ; }

// Defaulted here and not in the header, where KidozKit is only forward-declared: unique_ptr needs
// the full type to delete it.
KidozWrapper::~KidozWrapper() = default;

void KidozWrapper::SetData(const AppConfigAdNetwork& data) {
    AdService::SetData(data);
    // Read once per call, so a later change of the age flag has no effect on the credentials until
    // SetData runs again.
    const bool over = AdServices::age_over_kids_protection_limit;
    dev_id = over ? data.settings.key1_no_comp : data.settings.key1;
    token = over ? data.settings.key2_no_comp : data.settings.key2;
}

void KidozWrapper::Init() {
    SDKDebug::InitDebugService(ServiceName::Kidoz);
    // Stopping here on a first Init leaves the kit null and the state not enabled, so later loads
    // and shows return false.
    if (dev_id.empty() || token.empty()) return;
    kit = platform::KidozKit::Create();
    kit->init(dev_id, token);
    // The listener keeps a plain pointer to this wrapper, so it must not be called after the
    // wrapper is gone.
    kit->SetListener([this](const std::string& event, const std::string& argument) { OnKitEvent(event, argument); });
    KidozDebug("Kidoz: Init");
    state = STATE_ENABLED;
}

bool KidozWrapper::LoadAd(AdData* ad, const AdPreferences* /*ad_load_preferences*/) {
    // Only an empty unit may start a load, which keeps a second request from going out for one
    // already loading or filled.
    if (!ad || !kit || ad->state != AdData::STATE_EMPTY) return false;
    try {
        if (ad->type == AdData::TYPE_INTERSTITIAL) {
            KidozDebug("Kidoz: Load interstitial ad");
            ad->SetStartedLoading();
            kit->loadInterstitialAd(false);
            return true;
        }
        if (ad->type == AdData::TYPE_VIDEO) {
            KidozDebug("Kidoz: Load video ad");
            ad->SetStartedLoading();
            kit->loadRewardedAd(false);
            return true;
        }
    } catch (const std::exception& e) {
        platform::Log::Error(std::string("Kidoz LoadAd exception: ") + e.what());
    }
    // Reached for a unit of another type and after a caught exception; the caller cannot tell the
    // two apart.
    return false;
}

bool KidozWrapper::ShowAd(AdData* ad) {
    AdService::ShowAd(ad);
    if (!ad || !kit) return false;
    try {
        // Each show starts unwatched, so a show that never opens cannot pay
        // with the reward of the one before it.
        completed = false;
        if (ad->type == AdData::TYPE_INTERSTITIAL) {
            KidozDebug("Kidoz: Show interstitial ad");
            // The unit is spent by this show, and LoadAd takes only empty units, so it is emptied
            // to be loadable again.
            ad->SetEmpty();
            kit->showInterstitial();
        } else if (ad->type == AdData::TYPE_VIDEO) {
            KidozDebug("Kidoz: Show video ad");
            ad->SetEmpty();
            kit->showRewarded();
        } else {
            return false;
        }
        // Set only once the kit call has returned without throwing; an unsupported type has left
        // before this.
        state = STATE_SHOWING_AD;
        return true;
    } catch (const std::exception& e) {
        platform::Log::Error(std::string("Kidoz ShowAd exception: ") + e.what());
    }
    return false;
}

// Names are matched exactly, and one that is not listed is ignored without a log line.
void KidozWrapper::OnKitEvent(const std::string& event, const std::string& /*argument*/) {
    const std::string I = AdData::TYPE_INTERSTITIAL, V = AdData::TYPE_VIDEO;
    if (event == "interstitialOpen") {
        KidozDebug("Kidoz: Interstitial ad opened");
        AdStarted();
        // An interstitial counts as completed once it opens, so open followed by close ends in
        // AdCompleted(true).
        completed = true;
        TrackEvent(EVENT_SHOW, location_showing, I);
    } else if (event == "interstitialClose") {
        KidozDebug("Kidoz: Interstitial ad closed");
        AdCompleted(completed);
        TrackEvent(EVENT_FINISHED, location_showing, I);
    } else if (event == "interstitialReady") {
        KidozDebug("Kidoz: Interstitial ad loaded");
        SetAdLoaded("", I);
        TrackEvent(EVENT_LOADED, location_showing, I);
    } else if (event == "interstitialOnLoadFail") {
        KidozDebug("Kidoz: Interstitial ad failed to load");
    } else if (event == "interstitialOnNoOffers") {
        KidozDebug("Kidoz: Interstitial ad no fill");
    } else if (event == "onRewardedDone") {
        KidozDebug("Kidoz: Rewarded video ad completed");
        completed = true;
    } else if (event == "onRewardedVideoStarted") {
        KidozDebug("Kidoz: Rewarded video ad started");
        AdStarted();
        // Only a done event that follows the start counts: started, done, close gives
        // AdCompleted(true), while started, close gives AdCompleted(false).
        completed = false;
        TrackEvent(EVENT_SHOW, location_showing, V);
    } else if (event == "rewardedOpen") {
        KidozDebug("Kidoz: Rewarded video ad opened");
    } else if (event == "rewardedClose") {
        KidozDebug("Kidoz: Rewarded video ad closed");
        AdCompleted(completed);
        TrackEvent(EVENT_FINISHED, location_showing, V);
    } else if (event == "rewardedReady") {
        KidozDebug("Kidoz: Rewarded video loaded");
        SetAdLoaded("", V);
        TrackEvent(EVENT_LOADED, location_showing, V);
    } else if (event == "rewardedOnLoadFail") {
        KidozDebug("Kidoz: Rewarded video failed to load");
    } else if (event == "rewardedOnNoOffers") {
        KidozDebug("Kidoz: Rewarded video no fill");
    }
}

// The factory is stored under the class name derived from the service id. The looked-up wrapper
// name is dereferenced unchecked, so SERVICE_KIDOZ must have one.
void KidozWrapper::Register() {
    AdServiceRegistry::Register(AdServiceRegistry::ClassName(*AdServiceRegistry::WrapperName(SERVICE_KIDOZ)),
                                [] { return std::make_unique<KidozWrapper>(); });
}

}  // namespace Pebblin
