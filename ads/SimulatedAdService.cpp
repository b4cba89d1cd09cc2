/*
 * Connects one network id to the simulated kit: requests go out through Load and Show, and results
 * return to OnEvent through the listener set in Init. SetData has to run before Init, which starts
 * the kit with the app_key stored there. OnEvent goes by state to decide whether a close or a
 * failure ends a full-screen show.
 */
#include "ads/SimulatedAdService.h"

#include <stdexcept>

#include "ads/AdData.h"
#include "ads/AdServiceRegistry.h"
#include "platform/native/SimulatedAdNetwork.h"
#include "services/AppConfigAdNetwork.h"

namespace Pebblin {

namespace {
bool IsFullScreen(const std::string& type) {
    return type == AdData::TYPE_VIDEO || type == AdData::TYPE_INTERSTITIAL || type == AdData::TYPE_INTERSTITIAL_VIDEO;
}
}  // namespace

SimulatedAdService::SimulatedAdService(int network_id) { service_id = network_id; }

// The listener captures this, so it must not outlive the object.
SimulatedAdService::~SimulatedAdService() { platform::SimulatedAdNetwork::RemoveListener(service_id); }

void SimulatedAdService::SetData(const AppConfigAdNetwork& data) {
    AdService::SetData(data);
    app_key = data.settings.key1;
}

void SimulatedAdService::Init() {
    if (!platform::SimulatedAdNetwork::Init(service_id, app_key)) throw std::runtime_error("the ad kit did not start");
    platform::SimulatedAdNetwork::SetListener(service_id, [this](const platform::SimulatedAdEvent& e) { OnEvent(e); });
    state = STATE_ENABLED;
}

bool SimulatedAdService::LoadAd(AdData* ad, const AdPreferences* /*ad_load_preferences*/) {
    if (!ad || ad->state != AdData::STATE_EMPTY) return false;
    ad->SetStartedLoading();
    TrackEvent(EVENT_REQUEST, location_showing, ad->type);
    platform::SimulatedAdNetwork::Load(service_id, ad->type, ad->key);
    return true;
}

bool SimulatedAdService::ShowAd(AdData* ad) {
    AdService::ShowAd(ad);
    if (!ad || !CanShowAd(ad) || ad->state != AdData::STATE_LOADED) return false;
    // Each show starts unwatched: a reward from an earlier show never carries over.
    rewarded = false;
    ad_started = false;
    ad_completed = false;
    // Unit and state change only after the kit has accepted, so a refused show leaves the unit
    // loaded for another try.
    if (!platform::SimulatedAdNetwork::Show(service_id, ad->type, ad->key, title)) return false;
    ad->SetEmpty();
    if (IsFullScreen(ad->type)) state = STATE_SHOWING_AD;
    return true;
}

void SimulatedAdService::OnEvent(const platform::SimulatedAdEvent& e) {
    using platform::SimulatedAdEvent;
    switch (e.kind) {
        case SimulatedAdEvent::LOADED:
            SetAdLoaded(e.key, e.type);
            TrackEvent(EVENT_LOADED, location_showing, e.type);
            break;
        case SimulatedAdEvent::LOAD_FAILED:
            SetAdFailedToLoad(e.key, e.type);
            break;
        case SimulatedAdEvent::OPENED:
            AdStarted();
            TrackEvent(EVENT_SHOW, location_showing, e.type);
            break;
        case SimulatedAdEvent::CLICKED:
            TrackEvent(EVENT_CLICK, location_showing, e.type);
            break;
        case SimulatedAdEvent::REWARDED:
            rewarded = true;
            break;
        case SimulatedAdEvent::CLOSED:
            // Panels never enter the showing state, so a close of theirs stops here and neither
            // tracks nor completes anything.
            if (state != STATE_SHOWING_AD) break;
            TrackEvent(EVENT_FINISHED, location_showing, e.type);
            // Interstitials have no reward: one that closed was seen.
            AdCompleted(e.type == AdData::TYPE_VIDEO ? rewarded : true);
            break;
        case SimulatedAdEvent::SHOW_FAILED:
            // A show that failed after it began gives the service back.
            if (state == STATE_SHOWING_AD) AdCompleted(false);
            break;
    }
}

// Call this after the real wrappers have registered: a class name already present is kept as it
// is. The factory copies id, because it runs after the loop variable is gone.
void SimulatedAdService::RegisterForMissingWrappers() {
    for (int id : {SERVICE_KIDOZ, SERVICE_IRONSOURCE, SERVICE_PEBBLIN}) {
        const std::string name = AdServiceRegistry::ClassName(*AdServiceRegistry::WrapperName(id));
        if (!AdServiceRegistry::Has(name))
            AdServiceRegistry::Register(name, [id] { return std::make_unique<SimulatedAdService>(id); });
    }
}

}  // namespace Pebblin
