/*
 * Plays the mediation kit on top of the simulated ad network and translates the network's events
 * into the kit's. Interstitials and banners load when the game asks, but rewarded videos load by
 * themselves: after init, after a close, after a failed show with nothing ready, and some time
 * after a failed load. That delayed retry has no timer; it happens inside
 * isRewardedVideoAvailable, so the game must keep asking. The loading flag and the retry time are
 * shared by these paths and keep them from starting two loads at once.
 */
#include "platform/native/DesktopMediationKit.h"

#include <stdexcept>

#include "platform/core/Time.h"
#include "platform/native/CallRecorder.h"
#include "platform/native/SimulatedAdNetwork.h"

namespace platform {

namespace {
const char* MEDIATION_KIT = "ironsource";
const char* TITLE = "IronSource";

MediationKit::Maker& MediationMaker() {
    static MediationKit::Maker maker;
    return maker;
}

// One value for the whole program, read afresh at each impression, so a change also affects kits
// that already exist. An empty optional makes impressions carry no revenue.
std::optional<double>& ImpressionRevenue() {
    static std::optional<double> revenue = 0.0012;
    return revenue;
}

const char* SizeName(MediationKit::BannerSize size) {
    switch (size) {
        case MediationKit::BannerSize::BANNER: return "BANNER";
        case MediationKit::BannerSize::LARGE: return "LARGE";
        case MediationKit::BannerSize::SMART: return "SMART";
    }
    // Reached only by a value outside the enum, for example one cast from a number.
    return "";
}

// Indexed directly by the event kind, so the names must stand in the order of the enum. The
// assertion below checks only the count: two swapped names would still compile and report wrong
// events.
constexpr const char* EVENT_NAMES[] = {
    "interstitial_ready",      "interstitial_load_failed",  "interstitial_opened",   "interstitial_show_succeeded",
    "interstitial_show_failed", "interstitial_clicked",     "interstitial_closed",   "video_opened",
    "video_closed",            "video_availability_changed", "video_started",        "video_ended",
    "video_clicked",           "video_rewarded",            "video_show_failed",     "banner_loaded",
    "banner_load_failed",      "banner_clicked",            "banner_screen_presented", "banner_screen_dismissed",
    "banner_left_application", "impression_success",
};
static_assert(std::size(EVENT_NAMES) == MediationKitEvent::IMPRESSION_SUCCESS + 1);
}  // namespace

const char* MediationKitEventName(MediationKitEvent::Kind kind) { return EVENT_NAMES[kind]; }

// An installed maker wins over the desktop kit, and setting an empty maker undoes that.
std::unique_ptr<MediationKit> MediationKit::Create() {
    if (MediationMaker()) return MediationMaker()();
    return std::make_unique<DesktopMediationKit>();
}

void MediationKit::SetMaker(Maker maker) { MediationMaker() = std::move(maker); }

void DesktopMediationKit::SetImpressionRevenue(std::optional<double> revenue) { ImpressionRevenue() = revenue; }

// The network's listener captures this object and must not outlive it. If init threw, no listener
// was registered and there is nothing to remove.
DesktopMediationKit::~DesktopMediationKit() {
    if (initialized_) SimulatedAdNetwork::RemoveListener(NETWORK_ID);
}

void DesktopMediationKit::setConsent(bool consent) { CallRecorder::Record(MEDIATION_KIT, "setConsent", {consent ? "true" : "false"}); }

void DesktopMediationKit::setMetaData(const std::string& key, const std::string& value) {
    CallRecorder::Record(MEDIATION_KIT, "setMetaData", {key, value});
}

void DesktopMediationKit::init(const std::string& app_key) {
    CallRecorder::Record(MEDIATION_KIT, "init", {app_key});
    // Throws before the listener and the flag are set, so after a failed start the load and show
    // calls are recorded but do nothing more.
    if (!SimulatedAdNetwork::Init(NETWORK_ID, app_key)) throw std::runtime_error("the mediation kit did not start");
    // Registered before the first video load below, so that load's answer cannot be missed.
    SimulatedAdNetwork::SetListener(NETWORK_ID, [this](const SimulatedAdEvent& e) { OnEvent(e); });
    initialized_ = true;
    LoadVideo();
}

void DesktopMediationKit::validateIntegration() { CallRecorder::Record(MEDIATION_KIT, "validateIntegration"); }

void DesktopMediationKit::loadInterstitial() {
    CallRecorder::Record(MEDIATION_KIT, "loadInterstitial");
    if (initialized_) SimulatedAdNetwork::Load(NETWORK_ID, "interstitial", "");
}

bool DesktopMediationKit::isInterstitialReady() {
    return initialized_ && SimulatedAdNetwork::IsReady(NETWORK_ID, "interstitial", "");
}

void DesktopMediationKit::showInterstitial() {
    CallRecorder::Record(MEDIATION_KIT, "showInterstitial");
    if (initialized_) SimulatedAdNetwork::Show(NETWORK_ID, "interstitial", "", TITLE);
}

bool DesktopMediationKit::isRewardedVideoAvailable() {
    if (!initialized_) return false;
    // Asked every frame by the game: not recorded, but the moment a failed
    // load is tried again.
    if (!video_loading_ && video_retry_at_ && Time::unscaled_time >= *video_retry_at_) LoadVideo();
    return SimulatedAdNetwork::IsReady(NETWORK_ID, "video", "");
}

void DesktopMediationKit::showRewardedVideo() {
    CallRecorder::Record(MEDIATION_KIT, "showRewardedVideo");
    if (!initialized_) return;
    SimulatedAdNetwork::Show(NETWORK_ID, "video", "", TITLE);
}

void DesktopMediationKit::loadBanner(BannerSize size, int position) {
    // Any position other than the top one is recorded as "BOTTOM".
    CallRecorder::Record(MEDIATION_KIT, "loadBanner", {SizeName(size), position == BANNER_POSITION_TOP ? "TOP" : "BOTTOM"});
    if (!initialized_) return;
    // The earlier banner stops counting as loaded at once, so displayBanner hides rather than
    // shows until the new load has answered.
    banner_loaded_ = false;
    SimulatedAdNetwork::Load(NETWORK_ID, "banner", "");
}

void DesktopMediationKit::displayBanner() {
    CallRecorder::Record(MEDIATION_KIT, "displayBanner");
    // A display asked for before the banner has loaded is not remembered: the later LOADED event
    // leaves visibility as it is, and displayBanner has to be called again.
    banner_visible_ = banner_loaded_;
}

void DesktopMediationKit::hideBanner() {
    CallRecorder::Record(MEDIATION_KIT, "hideBanner");
    banner_visible_ = false;
}

void DesktopMediationKit::onApplicationPause(bool paused) {
    CallRecorder::Record(MEDIATION_KIT, "onApplicationPause", {paused ? "true" : "false"});
}

// The flag is set before the request, since the event handlers clear it. Set afterwards, it would
// stay true if the answer came inside the call, and no further video would load.
void DesktopMediationKit::LoadVideo() {
    video_loading_ = true;
    video_retry_at_.reset();
    SimulatedAdNetwork::Load(NETWORK_ID, "video", "");
}

// For events that carry no more than a kind and an error text; availability and impressions have
// senders of their own because they fill other fields.
void DesktopMediationKit::Send(MediationKitEvent::Kind kind, const std::string& error) {
    MediationKitEvent e;
    e.kind = kind;
    e.error = error;
    if (listener_) listener_(e);
}

void DesktopMediationKit::SendAvailability(bool available) {
    MediationKitEvent e;
    e.kind = MediationKitEvent::VIDEO_AVAILABILITY_CHANGED;
    e.available = available;
    if (listener_) listener_(e);
}

// Builds the revenue report of one opened ad. Any type other than "video" gets the interstitial
// names.
void DesktopMediationKit::SendImpression(const std::string& type) {
    const bool video = type == "video";
    MediationKitEvent e;
    e.kind = MediationKitEvent::IMPRESSION_SUCCESS;
    e.impression.revenue = ImpressionRevenue();
    e.impression.instance_id = video ? "desktop-rv" : "desktop-is";
    e.impression.instance_name = video ? "Desktop rewarded video" : "Desktop interstitial";
    // Interstitials and videos share the counter, which grows before use: the first impression of
    // this kit is "desktop-auction-1", the next "desktop-auction-2", whatever their types.
    e.impression.auction_id = "desktop-auction-" + std::to_string(++auctions_);
    e.impression.ad_network = "desktop";
    e.impression.placement = video ? "DefaultRewardedVideo" : "DefaultInterstitial";
    e.impression.ad_unit = video ? "rewarded_video" : "interstitial";
    if (listener_) listener_(e);
}

void DesktopMediationKit::OnEvent(const SimulatedAdEvent& e) {
    using K = MediationKitEvent;
    // Videos and banners have handlers of their own because they also change this object's state;
    // interstitials are only translated. Any other type is ignored.
    if (e.type == "video") return OnVideoEvent(e);
    if (e.type == "banner") return OnBannerEvent(e);
    if (e.type != "interstitial") return;
    switch (e.kind) {
        case SimulatedAdEvent::LOADED: Send(K::INTERSTITIAL_READY); break;
        case SimulatedAdEvent::LOAD_FAILED: Send(K::INTERSTITIAL_LOAD_FAILED, e.error); break;
        // One opening yields three events in a fixed order: opened, show succeeded, then the
        // impression.
        case SimulatedAdEvent::OPENED:
            Send(K::INTERSTITIAL_OPENED);
            Send(K::INTERSTITIAL_SHOW_SUCCEEDED);
            SendImpression(e.type);
            break;
        case SimulatedAdEvent::CLICKED: Send(K::INTERSTITIAL_CLICKED); break;
        case SimulatedAdEvent::CLOSED: Send(K::INTERSTITIAL_CLOSED); break;
        case SimulatedAdEvent::SHOW_FAILED: Send(K::INTERSTITIAL_SHOW_FAILED, e.error); break;
        // An interstitial pays nothing, so the network's reward event is not passed on.
        case SimulatedAdEvent::REWARDED: break;
    }
}

// Besides translating, this keeps the video load cycle going, so a change to the flag or the retry
// time here also affects isRewardedVideoAvailable.
void DesktopMediationKit::OnVideoEvent(const SimulatedAdEvent& e) {
    using K = MediationKitEvent;
    switch (e.kind) {
        case SimulatedAdEvent::LOADED:
            video_loading_ = false;
            SendAvailability(true);
            break;
        case SimulatedAdEvent::LOAD_FAILED:
            // The flag must be cleared along with setting the retry time, since the retry waits
            // for both. A failure at unscaled time 100 allows a new load from 100 plus
            // RETRY_SECONDS.
            video_loading_ = false;
            video_retry_at_ = Time::unscaled_time + RETRY_SECONDS;
            SendAvailability(false);
            break;
        case SimulatedAdEvent::OPENED:
            Send(K::VIDEO_OPENED);
            Send(K::VIDEO_STARTED);
            // The opened video is now used up, so the game is told that none is available; the
            // load after the close brings the next announcement.
            SendAvailability(false);
            SendImpression(e.type);
            break;
        case SimulatedAdEvent::CLICKED: Send(K::VIDEO_CLICKED); break;
        case SimulatedAdEvent::REWARDED:
            // The end of the video is told before the reward, both from the same network event. A
            // video closed early gives neither.
            Send(K::VIDEO_ENDED);
            Send(K::VIDEO_REWARDED);
            break;
        case SimulatedAdEvent::CLOSED:
            Send(K::VIDEO_CLOSED);
            // Skipped if a load is already running, for example one started by the listener during
            // the closed event.
            if (!video_loading_) LoadVideo();
            break;
        case SimulatedAdEvent::SHOW_FAILED:
            Send(K::VIDEO_SHOW_FAILED, e.error);
            // Loads only if nothing is ready: a show can also fail while its video is still good,
            // and that one is kept for the next try.
            if (!video_loading_ && !SimulatedAdNetwork::IsReady(NETWORK_ID, "video", "")) LoadVideo();
            break;
    }
}

// Only load results are translated. They set banner_loaded_, which displayBanner reads, before the
// listener hears of them, so the game can display the banner from inside the loaded event.
void DesktopMediationKit::OnBannerEvent(const SimulatedAdEvent& e) {
    using K = MediationKitEvent;
    if (e.kind == SimulatedAdEvent::LOADED) {
        banner_loaded_ = true;
        Send(K::BANNER_LOADED);
    } else if (e.kind == SimulatedAdEvent::LOAD_FAILED) {
        banner_loaded_ = false;
        Send(K::BANNER_LOAD_FAILED, e.error);
    }
}

}  // namespace platform
