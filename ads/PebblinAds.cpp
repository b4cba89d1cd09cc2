/*
 * Routes calls both ways between the game and the native ad library. Outgoing operations are
 * static and pass through Send to one lazily made backend; incoming callbacks reach the receiver
 * registered in Awake, and OnCallback hands them to the subscribed handlers. Backend, handlers and
 * receiver name sit in one process-wide state, so subscriptions outlive the component and last
 * until Reset. InitNativeBridge has to come before Init and the other operations, because the
 * backend drops what it is sent until it holds the native bridge.
 */
#include "ads/PebblinAds.h"

#include <map>

#include "ads/PebblinAdsAndroid.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/native/NativeBridge.h"
#include "services/AppConfig.h"

using Pebblin::Ads::eventId;
using Pebblin::Ads::PebblinAdsEvent;
using Pebblin::Ads::Utils;
using Needs = PebblinAdsPlatform::Needs;

namespace {
struct ClientState {
    std::unique_ptr<PebblinAdsPlatform> backend;
    std::array<std::vector<std::pair<int, PebblinAds::Handler>>, Pebblin::Ads::EVENT_COUNT> handlers;
    // Starts at 1 because Subscribe returns 0 for a refused subscription.
    int next_token = 1;
    std::string receiver;   // the object name the library calls back
};

// Built at first use, so static code elsewhere can subscribe without depending on initialization
// order.
ClientState& C() {
    static ClientState c;
    return c;
}

// Call only after IsEvent has passed: the result indexes the handler array unchecked.
size_t Index(eventId e) { return static_cast<size_t>(e); }

// The messages the client's object answers: the fixed table of callback names.
platform::NativeBridge::MethodTable Callbacks() {
    platform::NativeBridge::MethodTable table;
    // Each lambda captures its own copy of i, so every name stays tied to its number: entry 3,
    // OnInterstitialClosedCallback, delivers INTERSTITIAL_CLOSED.
    for (int i = 0; i < Pebblin::Ads::EVENT_COUNT; ++i)
        table[Utils::METHOD_NAME_EVENT[i]] = [i](const std::string& m) { PebblinAds::OnCallback(static_cast<eventId>(i), m); };
    // Kept out of the loop because this request has number 25, outside the 0 to 24 that have
    // handlers; the client answers it itself.
    table[Utils::METHOD_NAME_PRODUCTION_APP_ID_REQUEST] = [](const std::string& m) { PebblinAds::RequestProductionAppId(m); };
    return table;
}
// Accepts 0 to 24. Number 25, the production app id request, fails, so nobody can subscribe to it.
bool IsEvent(eventId e) { return static_cast<int>(e) >= 0 && static_cast<int>(e) < Pebblin::Ads::EVENT_COUNT; }
}  // namespace

PebblinAdsPlatform* PebblinAds::Backend() {
    auto& c = C();
    // After Reset a new backend is made here, and it holds no native handles until
    // InitNativeBridge runs again.
    if (!c.backend) c.backend = std::make_unique<PebblinAdsAndroid>();
    return c.backend.get();
}

void PebblinAds::RegisterType() { platform::TypeBuilder<PebblinAds>("PebblinAds"); }

void PebblinAds::Awake() {
    // The first client stays in charge. A second one on the same object is not marked for removal,
    // since destroying that object would take the live client with it.
    if (instance && instance != this) {
        // Destroyed at its start: removing an object from inside its own
        // set-up would free it under the engine's feet.
        duplicate = instance->game_object != game_object;
        return;
    }
    instance = this;
    platform::Engine::DontDestroyOnLoad(game_object);
    // The name is copied so that OnDestroy and Reset remove the receiver under the name it was
    // added with, even if the object is renamed meanwhile.
    C().receiver = game_object->name;
    platform::NativeBridge::AddReceiver(C().receiver, Callbacks());
}

void PebblinAds::Start() {
    if (duplicate) platform::Engine::Destroy(game_object);
}

void PebblinAds::OnDestroy() {
    // A duplicate going away must not remove the live client's receiver.
    if (instance != this) return;
    instance = nullptr;
    platform::NativeBridge::RemoveReceiver(C().receiver, Callbacks());
}

int PebblinAds::Subscribe(eventId event, Handler handler) {
    // An unknown event or an empty handler yields 0, so a caller can test the token before keeping
    // it.
    if (!IsEvent(event) || !handler) return 0;
    int token = C().next_token++;
    C().handlers[Index(event)].emplace_back(token, std::move(handler));
    return token;
}

void PebblinAds::Unsubscribe(eventId event, int token) {
    if (!IsEvent(event)) return;
    // Tokens are looked up within this event only; one that is not there, 0 included, removes
    // nothing.
    std::erase_if(C().handlers[Index(event)], [token](const auto& h) { return h.first == token; });
}

size_t PebblinAds::HandlerCount(eventId event) { return IsEvent(event) ? C().handlers[Index(event)].size() : 0; }

// The library is given this object's name as its callback target, so it should match the name
// Awake registered.
void PebblinAds::InitNativeBridge() {
    PebblinAdsPlatform* backend = Backend();
    backend->InitNativeBridge(game_object->name);
    backend->setEventCallbacks();
}

void PebblinAds::OnCallback(eventId event, const std::string& message) {
    if (!IsEvent(event)) return;
    // A copy: a handler may subscribe or unsubscribe.
    auto handlers = C().handlers[Index(event)];
    if (handlers.empty()) return;
    const PebblinAdsEvent e(event, message);
    // Handlers run in order of subscription. One removed during this pass still gets the current
    // event, and one added waits for the next.
    for (auto& h : handlers) h.second(e);
}

void PebblinAds::RequestProductionAppId(const std::string& /*message*/) {
    // Looks at the stored backend and not at Backend(), so a request from the library never
    // creates one. Without a live client it goes unanswered.
    if (!C().backend || !instance) return;
    Send("setProductionAppId", Needs::BRIDGE, {Pebblin::AppConfig::production_app_id});
}

void PebblinAds::Send(const std::string& method, Needs needs, std::vector<platform::NativeValue> args) {
    Backend()->Send(method, needs, std::move(args));
}

void PebblinAds::Init() {
    // Sends the native init once until Reset. The flag is set even if the backend dropped the
    // call, hence the need for InitNativeBridge first.
    if (is_initialized) return;
    Send("init", Needs::CONTEXT);
    is_initialized = true;
}

// In the forwarders below, the string must be the exact name of the native method, and the Needs
// value must fit its parameters, because the backend puts some handles in front of the arguments.
void PebblinAds::SetDebugMode(bool on) { Send("setDebugMode", Needs::BRIDGE, {on}); }
void PebblinAds::SetCacheIdleTimeout(int v) { Send("setCacheIdleTimeout", Needs::BRIDGE, {v}); }
void PebblinAds::SetCacheFailedTimeout(int v) { Send("setCacheFailedTimeout", Needs::BRIDGE, {v}); }
void PebblinAds::SetCacheHandleTimeout(int v) { Send("setCacheHandleTimeout", Needs::BRIDGE, {v}); }
void PebblinAds::SetConnectionSpeedLimit(int v) { Send("setConnectionSpeedLimit", Needs::BRIDGE, {v}); }
void PebblinAds::SetConnectionTimeout(int v) { Send("setConnectionTimeout", Needs::BRIDGE, {v}); }
void PebblinAds::SetSpeedTestPacketUrl(const std::string& url) { Send("setSpeedTestPacketUrl", Needs::ACTIVITY, {url}); }
void PebblinAds::SetSpeedTestPacketSize(int v) { Send("setSpeedTestPacketSize", Needs::BRIDGE, {v}); }
void PebblinAds::SetVastUrl(const std::string& url) { Send("setVastUrl", Needs::BRIDGE, {url}); }
void PebblinAds::SetCacheStaticLimit(int v) { Send("setCacheStaticLimit", Needs::BRIDGE, {v}); }
void PebblinAds::SetCacheVideoLimit(int v) { Send("setCacheVideoLimit", Needs::BRIDGE, {v}); }
void PebblinAds::SetCachePanelLimit(int v) { Send("setCachePanelLimit", Needs::BRIDGE, {v}); }
void PebblinAds::SetAutoCacheStaticState(bool on) { Send("setAutoCacheStaticState", Needs::BRIDGE, {on}); }
void PebblinAds::SetAutoCacheVideoState(bool on) { Send("setAutoCacheVideoState", Needs::BRIDGE, {on}); }
void PebblinAds::SetAutoCachePanelState(bool on) { Send("setAutoCachePanelState", Needs::BRIDGE, {on}); }
void PebblinAds::LoadInterstitial() { Send("loadInterstitial", Needs::CONTEXT); }
void PebblinAds::ShowInterstitial() { Send("showInterstitial", Needs::CONTEXT); }
void PebblinAds::LoadInterstitialVideo() { Send("loadInterstitialVideo", Needs::CONTEXT); }
void PebblinAds::ShowInterstitialVideo() { Send("showInterstitialVideo", Needs::CONTEXT); }
void PebblinAds::InterstitialVideoDuration(int seconds) { Send("interstitialVideoDuration", Needs::BRIDGE, {seconds}); }
void PebblinAds::LoadRewardedVideo() { Send("loadRewardedVideo", Needs::CONTEXT); }
void PebblinAds::ShowRewardedVideo() { Send("showRewardedVideo", Needs::CONTEXT); }
void PebblinAds::SetCloseableVideo(bool on) { Send("setCloseableVideo", Needs::BRIDGE, {on}); }
void PebblinAds::LoadPanel() { Send("loadPanel", Needs::ACTIVITY_CONTEXT); }
// With true, the native method receives the activity, the context and then true.
void PebblinAds::ShowPanel(bool animated) { Send("showPanel", Needs::ACTIVITY_CONTEXT, {animated}); }
void PebblinAds::HidePanel(bool animated) { Send("hidePanel", Needs::ACTIVITY_CONTEXT, {animated}); }
void PebblinAds::SetCampaignCappingState(bool on) { Send("setCampaignCappingState", Needs::BRIDGE, {on}); }
void PebblinAds::SetCreativeCappingState(bool on) { Send("setCreativeCappingState", Needs::BRIDGE, {on}); }
void PebblinAds::SetGameCappingState(bool on) { Send("setGameCappingState", Needs::BRIDGE, {on}); }
void PebblinAds::SetCampaignInRowCappingState(bool on) { Send("setCampaignInRowCappingState", Needs::BRIDGE, {on}); }
void PebblinAds::SetCreativeInRowCappingState(bool on) { Send("setCreativeInRowCappingState", Needs::BRIDGE, {on}); }
void PebblinAds::SetGameInRowCappingState(bool on) { Send("setGameInRowCappingState", Needs::BRIDGE, {on}); }
void PebblinAds::SetCampaignMaxLoadsCappingState(bool on) { Send("setCampaignMaxLoadsCappingState", Needs::BRIDGE, {on}); }
void PebblinAds::SetCreativeMaxLoadsCappingState(bool on) { Send("setCreativeMaxLoadsCappingState", Needs::BRIDGE, {on}); }
void PebblinAds::SetGameMaxLoadsCappingState(bool on) { Send("setGameMaxLoadsCappingState", Needs::BRIDGE, {on}); }
void PebblinAds::SetCampaignsCappedByAdType(bool on) { Send("setCampaignsCappedByAdType", Needs::BRIDGE, {on}); }
void PebblinAds::SetCreativeCappedByAdType(bool on) { Send("setCreativeCappedByAdType", Needs::BRIDGE, {on}); }
void PebblinAds::SetGamesCappedByAdType(bool on) { Send("setGamesCappedByAdType", Needs::BRIDGE, {on}); }
void PebblinAds::SetCampaignsInRowLimit(int v) { Send("setCampaignsInRowLimit", Needs::BRIDGE, {v}); }
void PebblinAds::SetCreativeInRowLimit(int v) { Send("setCreativeInRowLimit", Needs::BRIDGE, {v}); }
void PebblinAds::SetGameInRowLimit(int v) { Send("setGameInRowLimit", Needs::BRIDGE, {v}); }
void PebblinAds::SetCappingPerCampaign(int v) { Send("setCappingPerCampaign", Needs::BRIDGE, {v}); }
void PebblinAds::SetCappingPerCreative(int v) { Send("setCappingPerCreative", Needs::BRIDGE, {v}); }
void PebblinAds::SetCappingPerGame(int v) { Send("setCappingPerGame", Needs::BRIDGE, {v}); }
void PebblinAds::Print(const std::string& tag, const std::string& message) { Send("print", Needs::BRIDGE, {tag, message}); }
void PebblinAds::SetPlatformName(const std::string& name) { Send("setPlatformName", Needs::BRIDGE, {name}); }
void PebblinAds::SetInstallTrackingUrl(const std::string& url) { Send("setInstallTrackingUrl", Needs::BRIDGE, {url}); }
void PebblinAds::SetSingularEnabled(bool on) { Send("setSingularEnabled", Needs::BRIDGE, {on}); }

void PebblinAds::Reset() {
    // Done before the state is replaced, because the receiver's name is part of it. An empty name
    // means nothing was registered.
    if (!C().receiver.empty()) platform::NativeBridge::RemoveReceiver(C().receiver, Callbacks());
    // Token numbering restarts at 1 too, so a token from before the reset must not be used again:
    // it could match a newer handler.
    C() = ClientState{};
    is_initialized = false;
    // The component itself lives on, but its OnDestroy now finds it is not the instance and does
    // nothing.
    instance = nullptr;
}
