/*
 * Stands in for the kit by passing its calls to the simulated ad network and renaming that
 * network's events. Every call is recorded first. init registers OnEvent as the network's
 * listener, OnEvent picks the kit's event name by ad type and kind, and Send hands it to the
 * listener set by the game. Without init no events arrive.
 */
#include "platform/native/DesktopKidozKit.h"

#include "platform/native/CallRecorder.h"
#include "platform/native/SimulatedAdNetwork.h"

namespace platform {

namespace {
const char* KIDOZ_KIT = "kidoz";
// A function-local static is built on first use, so SetMaker works even during the start-up of
// other static objects.
KidozKit::Maker& KidozMaker() {
    static KidozKit::Maker maker;
    return maker;
}
}  // namespace

// An installed maker takes precedence; setting an empty one brings the desktop kit back.
std::unique_ptr<KidozKit> KidozKit::Create() {
    if (KidozMaker()) return KidozMaker()();
    return std::make_unique<DesktopKidozKit>();
}

void KidozKit::SetMaker(Maker maker) { KidozMaker() = std::move(maker); }

std::string KidozKit::MaskToken(const std::string& token) {
    // The same mask for every token: neither its characters nor its length show.
    return token.empty() ? std::string() : std::string("********");
}

// The network's listener captures this object, so it must be removed before the object goes. A kit
// that was never started leaves the network's listener alone.
DesktopKidozKit::~DesktopKidozKit() {
    if (initialized_) SimulatedAdNetwork::RemoveListener(NETWORK_ID);
}

void DesktopKidozKit::init(const std::string& publisher_id, const std::string& security_token) {
    // The token is masked before it reaches the recorder; only the publisher id is recorded in
    // full.
    CallRecorder::Record(KIDOZ_KIT, "init", {publisher_id, MaskToken(security_token)});
    SimulatedAdNetwork::Init(NETWORK_ID, publisher_id);
    SimulatedAdNetwork::SetListener(NETWORK_ID, [this](const SimulatedAdEvent& e) { OnEvent(e); });
    initialized_ = true;
}

void DesktopKidozKit::loadInterstitialAd(bool auto_show) {
    // auto_show goes into the record only; the ad opens when showInterstitial is called.
    CallRecorder::Record(KIDOZ_KIT, "loadInterstitialAd", {auto_show ? "true" : "false"});
    SimulatedAdNetwork::Load(NETWORK_ID, "interstitial", "");
}

void DesktopKidozKit::loadRewardedAd(bool auto_show) {
    CallRecorder::Record(KIDOZ_KIT, "loadRewardedAd", {auto_show ? "true" : "false"});
    SimulatedAdNetwork::Load(NETWORK_ID, "video", "");
}

void DesktopKidozKit::showInterstitial() {
    CallRecorder::Record(KIDOZ_KIT, "showInterstitial");
    SimulatedAdNetwork::Show(NETWORK_ID, "interstitial", "", "Kidoz");
}

void DesktopKidozKit::showRewarded() {
    CallRecorder::Record(KIDOZ_KIT, "showRewarded");
    SimulatedAdNetwork::Show(NETWORK_ID, "video", "", "Kidoz");
}

// Events that come while no listener is set are dropped, not kept for later.
void DesktopKidozKit::Send(const std::string& event, const std::string& argument) {
    if (listener_) listener_(event, argument);
}

void DesktopKidozKit::OnEvent(const SimulatedAdEvent& e) {
    // Every type other than "video" is treated as an interstitial.
    const bool video = e.type == "video";
    switch (e.kind) {
        case SimulatedAdEvent::LOADED:
            Send(video ? "rewardedReady" : "interstitialReady");
            break;
        case SimulatedAdEvent::LOAD_FAILED:
            // The text must match exactly: "No Fill" becomes the no-offers event, any other error
            // the load-failed one.
            if (e.error == "No Fill")
                Send(video ? "rewardedOnNoOffers" : "interstitialOnNoOffers", e.error);
            else
                Send(video ? "rewardedOnLoadFail" : "interstitialOnLoadFail", e.error);
            break;
        case SimulatedAdEvent::OPENED:
            if (video) {
                // One opening gives two events for a rewarded video, the open always before the
                // start.
                Send("rewardedOpen");
                Send("onRewardedVideoStarted");
            } else {
                Send("interstitialOpen");
            }
            break;
        case SimulatedAdEvent::REWARDED:
            Send("onRewardedDone");
            break;
        case SimulatedAdEvent::CLOSED:
            Send(video ? "rewardedClose" : "interstitialClose");
            break;
        // These kinds are listed so that the switch names them, but they send nothing to the game.
        case SimulatedAdEvent::CLICKED:
        case SimulatedAdEvent::SHOW_FAILED:
            break;
    }
}

}  // namespace platform
