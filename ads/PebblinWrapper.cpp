/*
 * Drives one ad network through the static PebblinAds calls and keeps units and service state in
 * step with it. Init comes first: it passes on the settings, starts the library and subscribes
 * OnEvent to the library's events. LoadAd and ShowAd then only send requests; the outcome comes
 * back through OnEvent, which finds the event's row in EVENTS and acts by its Action. The
 * completed flag joins the two halves: ShowAd clears it, opened and completed events write it, and
 * the closed event hands it to AdCompleted.
 */
#include "ads/PebblinWrapper.h"

#include <exception>
#include <stdexcept>

#include "ads/AdData.h"
#include "ads/AdServiceRegistry.h"
#include "ads/PebblinAds.h"
#include "platform/core/Log.h"
#include "services/AppConfig.h"
#include "services/SDKDebug.h"
#include "services/SavedData.h"

namespace Pebblin {

using Ads::eventId;
using Utils::Debug::SDKDebug;
using Utils::Debug::ServiceName;

namespace {
void PebblinDebug(const std::string& line) { SDKDebug::Log(ServiceName::PebblinAds, line); }
// The marker may stand anywhere in the message and its case counts; a message without it, even an
// empty one, is an ordinary error.
bool IsTimeout(const std::string& message) { return message.find("TIMEOUT_ERROR") != std::string::npos; }
}  // namespace

PebblinWrapper::PebblinWrapper() { service_id = SERVICE_PEBBLIN; }

// The subscribed lambdas capture this, so they must go before the object does. The index in tokens
// doubles as the event id, because Init pushes one token per id from 0 up. If Init never got as
// far as subscribing, tokens is empty and the loop does nothing.
PebblinWrapper::~PebblinWrapper() {
    for (size_t i = 0; i < tokens.size(); ++i) PebblinAds::Unsubscribe(static_cast<eventId>(i), tokens[i]);
}

// The bridge comes before the setters, and a new setting belongs with the others ahead of
// PebblinAds::Init. Nothing is caught here: an exception at any step reaches the caller, and the
// last line, which enables the service, is not run.
void PebblinWrapper::Init() {
    SDKDebug::InitDebugService(ServiceName::PebblinAds);
    if (!PebblinAds::instance) throw std::runtime_error("no PebblinAds object in the scene");
    PebblinAds::instance->InitNativeBridge();
    const AppConfigSettings& s = AppConfig::settings;
    // Either source is enough: the configuration flag cannot switch debug mode off while the
    // service is in test mode.
    PebblinAds::SetDebugMode(SDKDebug::IsServiceInTestMode(ServiceName::PebblinAds) || s.pebblin_ads_debug_enabled);
    PebblinAds::SetCacheIdleTimeout(s.pebblin_ads_cache_idle_timeout);
    PebblinAds::SetCacheFailedTimeout(s.pebblin_ads_cache_failed_timeout);
    PebblinAds::SetCacheHandleTimeout(s.pebblin_ads_cache_handle_timeout);
    PebblinAds::SetConnectionSpeedLimit(s.pebblin_ads_connection_speed_limit);
    PebblinAds::SetConnectionTimeout(s.pebblin_ads_connection_timeout);
    PebblinAds::SetSpeedTestPacketUrl(s.pebblin_ads_speed_test_packet_url);
    PebblinAds::SetSpeedTestPacketSize(s.pebblin_ads_speed_test_packet_size);
    PebblinAds::SetVastUrl(s.pebblin_ads_vast_url);
    PebblinAds::SetCacheStaticLimit(s.pebblin_ads_cache_static_limit);
    PebblinAds::SetCacheVideoLimit(s.pebblin_ads_cache_video_limit);
    PebblinAds::SetCachePanelLimit(s.pebblin_ads_cache_panel_limit);
    PebblinAds::SetAutoCacheStaticState(s.pebblin_ads_auto_cache_static_enabled);
    PebblinAds::SetAutoCacheVideoState(s.pebblin_ads_auto_cache_video_enabled);
    PebblinAds::SetAutoCachePanelState(s.pebblin_ads_auto_cache_panel_enabled);
    PebblinAds::SetInstallTrackingUrl(s.pebblin_ads_install_tracking_url);
    PebblinAds::SetPlatformName(AppConfig::info.platform);
    PebblinAds::SetCloseableVideo(s.pebblin_ads_closable_video_enabled);
    PebblinAds::InterstitialVideoDuration(s.pebblin_ads_video_interstitial_duration);
    PebblinAds::SetSingularEnabled(s.pebblin_ads_singular_enabled);
    PebblinAds::SetCampaignCappingState(s.pebblin_ads_capping_campaign_capping_enabled);
    PebblinAds::SetCreativeCappingState(s.pebblin_ads_capping_creative_capping_enabled);
    PebblinAds::SetGameCappingState(s.pebblin_ads_capping_game_capping_enabled);
    PebblinAds::SetCampaignInRowCappingState(s.pebblin_ads_campaigns_in_a_row_capping_enabled);
    PebblinAds::SetCreativeInRowCappingState(s.pebblin_ads_capping_creative_in_a_row_capping_enabled);
    PebblinAds::SetGameInRowCappingState(s.pebblin_ads_capping_game_in_a_row_capping_enabled);
    PebblinAds::SetCampaignMaxLoadsCappingState(s.pebblin_ads_capping_max_campaigns_per_session_capping_enabled);
    PebblinAds::SetCreativeMaxLoadsCappingState(s.pebblin_ads_capping_max_creatives_per_session_capping_enabled);
    PebblinAds::SetGameMaxLoadsCappingState(s.pebblin_ads_capping_max_game_per_session_capping_enabled);
    PebblinAds::SetCampaignsCappedByAdType(s.pebblin_ads_capping_campaigns_capped_by_ad_type);
    PebblinAds::SetCreativeCappedByAdType(s.pebblin_ads_capping_creatives_capped_by_ad_type);
    PebblinAds::SetGamesCappedByAdType(s.pebblin_ads_capping_games_by_ad_type);
    PebblinAds::SetCampaignsInRowLimit(s.pebblin_ads_capping_limit_campaigns_in_a_row);
    PebblinAds::SetCreativeInRowLimit(s.pebblin_ads_capping_limit_creatives_in_a_row);
    PebblinAds::SetGameInRowLimit(s.pebblin_ads_capping_limit_games_in_row);
    PebblinAds::SetCappingPerCampaign(s.pebblin_ads_capping_by_campaign_limit);
    PebblinAds::SetCappingPerCreative(s.pebblin_ads_capping_by_creative_limit);
    PebblinAds::SetCappingPerGame(s.pebblin_ads_capping_by_game_limit);
    PebblinAds::Init();
    // The name is a public static, so a caller that wants another one has to set it before Init
    // runs.
    if (!shared_data_name.empty()) PebblinAds::initSharedData(shared_data_name);
    // Ids are taken as the numbers 0 to EVENT_COUNT - 1, so eventId must have no gaps. Pushing in
    // this order is what lets the destructor pair tokens[i] with event i.
    for (int i = 0; i < Ads::EVENT_COUNT; ++i)
        tokens.push_back(PebblinAds::Subscribe(static_cast<eventId>(i), [this](const Ads::PebblinAdsEvent& e) { OnEvent(e); }));
    // The install report waits until the library is started and has the tracking URL set above.
    if (SavedData::first_run) PebblinAds::TrackInstall();
    PebblinDebug("PebblinAds: Initialization sucessful");
    state = STATE_ENABLED;
}

// True means that a request went out, not that an ad is there; that is told later by a loaded,
// no-fill or error event. Only a unit in STATE_EMPTY is taken, so one already loading or loaded is
// not requested again. A null unit, an unknown type or a caught exception gives false.
bool PebblinWrapper::LoadAd(AdData* ad, const AdPreferences* /*ad_load_preferences*/) {
    try {
        if (!ad || ad->state != AdData::STATE_EMPTY) return false;
        if (ad->type == AdData::TYPE_INTERSTITIAL) {
            PebblinDebug("PebblinAds: Load interstitial ad");
            // In each branch the unit is marked before the request, so that an event raised inside
            // the library call finds it loading and is not overwritten by a late mark.
            ad->SetStartedLoading();
            PebblinAds::LoadInterstitial();
        } else if (ad->type == AdData::TYPE_INTERSTITIAL_VIDEO) {
            PebblinDebug("PebblinAds: Load interstitial video ad");
            ad->SetStartedLoading();
            PebblinAds::LoadInterstitialVideo();
        } else if (ad->type == AdData::TYPE_VIDEO) {
            PebblinDebug("PebblinAds: Load video ad");
            ad->SetStartedLoading();
            PebblinAds::LoadRewardedVideo();
        } else if (ad->type == AdData::TYPE_PANEL) {
            PebblinDebug("PebblinAds: Load panel ad");
            ad->SetStartedLoading();
            PebblinAds::LoadPanel();
        } else {
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        platform::Log::Error(std::string("PebblinAds LoadAd exception: ") + e.what());
        return false;
    }
}

// True means that a full-screen show was requested; its end is reported later by a closed or error
// event. Only the type is tested in this method, so the caller has to pick a unit that is loaded.
bool PebblinWrapper::ShowAd(AdData* ad) {
    try {
        AdService::ShowAd(ad);
        if (!ad) return false;
        // Each full-screen show starts unwatched, whatever the last one did.
        if (ad->type == AdData::TYPE_INTERSTITIAL) {
            PebblinDebug("PebblinAds: Show interstitial ad");
            ad->SetEmpty();
            completed = false;
            // Set ahead of the library call, so a closed event raised inside that call is not
            // followed by a late switch back to the showing state. The catch below also reads it
            // to see whether there is a show to undo.
            state = STATE_SHOWING_AD;
            PebblinAds::ShowInterstitial();
            return true;
        }
        if (ad->type == AdData::TYPE_INTERSTITIAL_VIDEO || ad->type == AdData::TYPE_VIDEO) {
            const bool rewarded = ad->type == AdData::TYPE_VIDEO;
            PebblinDebug(rewarded ? "PebblinAds: Show video ad" : "PebblinAds: Show interstitial video ad");
            // Both video types are emptied whichever one is shown, the counterpart of
            // LOADED_VIDEOS in OnEvent, which marks both loaded from one event. Showing a
            // TYPE_VIDEO unit therefore uses up the interstitial video too.
            SetAdEmpty("", AdData::TYPE_VIDEO);
            SetAdEmpty("", AdData::TYPE_INTERSTITIAL_VIDEO);
            completed = false;
            state = STATE_SHOWING_AD;
            if (rewarded)
                PebblinAds::ShowRewardedVideo();
            else
                PebblinAds::ShowInterstitialVideo();
            return true;
        }
        // A panel leaves state, completed and the unit as they are. The result is false although
        // ShowPanel was called, so a caller cannot read false as "nothing on screen".
        if (ad->type == AdData::TYPE_PANEL) {
            PebblinDebug("PebblinAds: Show panel ad");
            PebblinAds::ShowPanel(true);
            return false;
        }
        return false;
    } catch (const std::exception& e) {
        platform::Log::Error(std::string("PebblinAds ShowAd exception: ") + e.what());
        // A show that failed after the service entered its showing state
        // gives the service back, or it would stay locked until the show lock.
        if (state == STATE_SHOWING_AD) state = STATE_ENABLED;
        return false;
    }
}

void PebblinWrapper::HidePanelAd(bool show_animation) {
    PebblinDebug("PebblinAds: Hide panel ad");
    PebblinAds::HidePanel(show_animation);
}

namespace {

// What each of the library's events does to the service.
enum class Action { LOADED, LOADED_VIDEOS, OPENED_SEEN, OPENED, CLOSED, COMPLETED, CLICKED, SHOWN, NO_FILL, FAILED, NONE };

// For LOADED and NO_FILL, type picks the unit that changes. LOADED_VIDEOS changes both video types
// and uses it for tracking alone, and COMPLETED, FAILED and NONE do not read it.
struct EventRow {
    eventId id;
    const char* debug;   // debug line; an error's message follows it
    Action action;
    const char* type;
};

// Keep one row per id, since the lookup lets the last match win. The plain interstitial has no
// completed row, which is why it opens with OPENED_SEEN where the videos have OPENED. Panels have
// no opened or closed row, so their events never touch completed or the show state.
const EventRow EVENTS[] = {
    {eventId::INTERSTITIAL_LOADED, "PebblinAds: Event interstitial ad loaded", Action::LOADED, AdData::TYPE_INTERSTITIAL},
    {eventId::INTERSTITIAL_OPENED, "PebblinAds: Event interstitial ad opened", Action::OPENED_SEEN, AdData::TYPE_INTERSTITIAL},
    {eventId::INTERSTITIAL_CLICKED, "PebblinAds: Event interstitial ad clicked", Action::CLICKED, AdData::TYPE_INTERSTITIAL},
    {eventId::INTERSTITIAL_CLOSED, "PebblinAds: Event interstitial ad closed", Action::CLOSED, AdData::TYPE_INTERSTITIAL},
    {eventId::INTERSTITIAL_NOFILL, "PebblinAds: Event interstitial ad no fill", Action::NO_FILL, AdData::TYPE_INTERSTITIAL},
    {eventId::INTERSTITIAL_ERROR, "PebblinAds: Event interstitial ad error with message: ", Action::FAILED, AdData::TYPE_INTERSTITIAL},
    {eventId::INTERSTITIAL_VIDEO_LOADED, "PebblinAds: Event interstitial video ad loaded", Action::LOADED_VIDEOS, AdData::TYPE_INTERSTITIAL_VIDEO},
    {eventId::INTERSTITIAL_VIDEO_OPENED, "PebblinAds: Event interstitial video ad opened", Action::OPENED, AdData::TYPE_INTERSTITIAL_VIDEO},
    {eventId::INTERSTITIAL_VIDEO_CLOSED, "PebblinAds: Event interstitial video ad closed", Action::CLOSED, AdData::TYPE_INTERSTITIAL_VIDEO},
    {eventId::INTERSTITIAL_VIDEO_COMPLETED, "PebblinAds: Event interstitial video ad completed", Action::COMPLETED, AdData::TYPE_INTERSTITIAL_VIDEO},
    {eventId::INTERSTITIAL_VIDEO_CLICKED, "PebblinAds: Event interstitial video ad clicked", Action::CLICKED, AdData::TYPE_INTERSTITIAL_VIDEO},
    {eventId::INTERSTITIAL_VIDEO_NOFILL, "PebblinAds: Event interstitial video ad no fill", Action::NO_FILL, AdData::TYPE_INTERSTITIAL_VIDEO},
    {eventId::INTERSTITIAL_VIDEO_ERROR, "PebblinAds: Event interstitial video ad error with message: ", Action::FAILED, AdData::TYPE_INTERSTITIAL_VIDEO},
    {eventId::REWARDED_VIDEO_LOADED, "PebblinAds: Event video ad loaded", Action::LOADED_VIDEOS, AdData::TYPE_VIDEO},
    {eventId::REWARDED_VIDEO_OPENED, "PebblinAds: Event video ad opened", Action::OPENED, AdData::TYPE_VIDEO},
    {eventId::REWARDED_VIDEO_CLOSED, "PebblinAds: Event video ad closed", Action::CLOSED, AdData::TYPE_VIDEO},
    {eventId::REWARDED_VIDEO_COMPLETED, "PebblinAds: Event video ad completed", Action::COMPLETED, AdData::TYPE_VIDEO},
    {eventId::REWARDED_VIDEO_CLICKED, "PebblinAds: Event video ad clicked", Action::CLICKED, AdData::TYPE_VIDEO},
    {eventId::REWARDED_VIDEO_NOFILL, "PebblinAds: Event video ad no fill", Action::NO_FILL, AdData::TYPE_VIDEO},
    {eventId::REWARDED_VIDEO_ERROR, "PebblinAds: Event video ad error with message: ", Action::FAILED, AdData::TYPE_VIDEO},
    {eventId::PANEL_LOADED, "PebblinAds: Event panel ad loaded", Action::LOADED, AdData::TYPE_PANEL},
    {eventId::PANEL_SHOW, "PebblinAds: Event panel ad show", Action::SHOWN, AdData::TYPE_PANEL},
    {eventId::PANEL_CLICK, "PebblinAds: Event panel ad click", Action::CLICKED, AdData::TYPE_PANEL},
    {eventId::PANEL_NOFILL, "PebblinAds: Event panel ad no fill", Action::NO_FILL, AdData::TYPE_PANEL},
    {eventId::PANEL_ERROR, "PebblinAds: Event panel ad error", Action::NONE, AdData::TYPE_PANEL},
};

}  // namespace

// Take a rewarded video: ShowAd and the opened event leave completed false, the completed event
// turns it true, and the closed event calls AdCompleted(true). If the player closes early, no
// completed event has come and the call is AdCompleted(false). For a plain interstitial the opened
// event alone makes it true.
void PebblinWrapper::OnEvent(const Ads::PebblinAdsEvent& e) {
    const EventRow* row = nullptr;
    for (const EventRow& r : EVENTS)
        if (r.id == e.id) row = &r;
    // An id without a row is dropped here, with no debug line.
    if (!row) return;
    const bool is_error = row->action == Action::FAILED;
    PebblinDebug(is_error ? row->debug + e.data : std::string(row->debug));
    switch (row->action) {
        case Action::LOADED:
            SetAdLoaded("", row->type);
            TrackEvent(EVENT_LOADED, location_showing, row->type);
            break;
        case Action::LOADED_VIDEOS:
            // One video cache serves both video types.
            SetAdLoaded("", AdData::TYPE_VIDEO);
            SetAdLoaded("", AdData::TYPE_INTERSTITIAL_VIDEO);
            // Two units changed, but one event is tracked, under the type the library reported.
            TrackEvent(EVENT_LOADED, location_showing, row->type);
            break;
        case Action::OPENED_SEEN:
        case Action::OPENED:
            AdStarted();
            // An interstitial counts as seen once open; a video once completed.
            completed = row->action == Action::OPENED_SEEN;
            TrackEvent(EVENT_SHOW, location_showing, row->type);
            break;
        case Action::CLOSED:
            // The flag is read at this moment, so a completed event has to arrive before the
            // closed one to count for the show.
            AdCompleted(completed);
            TrackEvent(EVENT_FINISHED, location_showing, row->type);
            break;
        case Action::COMPLETED:
            completed = true;
            break;
        case Action::CLICKED:
            TrackEvent(EVENT_CLICK, location_showing, row->type);
            break;
        case Action::SHOWN:
            TrackEvent(EVENT_SHOW, location_showing, row->type);
            break;
        case Action::NO_FILL:
            // Only the type that had no fill is emptied; the other video type keeps its state,
            // unlike on a load or a show.
            SetAdEmpty("", row->type);
            break;
        case Action::FAILED:
            // A time-out changes nothing: a loading unit waits for its own time-out.
            if (!IsTimeout(e.data)) AdCompleted(false);
            break;
        case Action::NONE:
            break;
    }
}

// Has to run before SimulatedAdService::RegisterForMissingWrappers, which fills this same class
// name with a simulated service when the registry has none yet. The result of WrapperName is
// dereferenced, so SERVICE_PEBBLIN must have a name there.
void PebblinWrapper::Register() {
    AdServiceRegistry::Register(AdServiceRegistry::ClassName(*AdServiceRegistry::WrapperName(SERVICE_PEBBLIN)),
                                [] { return std::make_unique<PebblinWrapper>(); });
}

}  // namespace Pebblin
