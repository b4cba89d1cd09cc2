// The own network's client, its Android backend over the native bridge and
// its service, against the desktop host library (scripted through the
// simulated kit, network 17, without waiting).
#include "tests/ads/AdsFixture.h"

#include "ads/AdData.h"
#include "ads/PebblinAds.h"
#include "ads/PebblinWrapper.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/native/NativeBridge.h"
#include "platform/native/PebblinHostBridge.h"
#include "services/SDKDebug.h"

using platform::AdLoadOutcome;
using platform::AdShowOutcome;
using platform::NativeBridge;
using platform::SimulatedAdNetwork;
using Pebblin::AdData;
using Pebblin::AdService;
using Pebblin::AdServices;

namespace {

// Drives the own network along its whole path: the orchestrator asks the service, which goes
// through the client and the native bridge to the host library, and the answers come back as
// events on the client. The recorder keeps the bridge calls under this class name, and the tests
// compare them with the states of service and units. Show outcomes are queued before the show, and
// simulated time has to pass before the library's answers arrive. Client, engine and bridge are
// global, so the fixture resets them around each test.
constexpr const char* HOST = "com.pebblin.host.HostBridge";

class PebblinWrapperTest : public slidehaul_test::AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        platform::Engine::Reset();
        NativeBridge::Reset();
        PebblinAds::Reset();
        host = platform::PebblinHostBridge::Install();
        // The name matters: the client gives the library this object name along with its callback
        // methods, and messages coming back are addressed to it.
        carrier = platform::Engine::CreateObject("Pebblin");
        carrier->AddComponent<PebblinAds>();
        Pebblin::PebblinWrapper::Register();
    }
    void TearDown() override {
        ResetAds();
        PebblinAds::Reset();
        platform::Engine::Reset();
        NativeBridge::Reset();
        host.reset();
        AdsFixture::TearDown();
    }
    static nlohmann::json Document() {
        nlohmann::json doc = BaseDocument();
        doc["ad_networks"] = nlohmann::json::array({Network(17, "Pebblin Ads")});
        doc["ads"] = {Location("double_coins", {Ad(17, "video", "")}), Location("between_scenes", {Ad(17, "interstitial_video", "")}),
                      Location("start_panel", {Ad(17, "panel", "")}), Location("start", {Ad(17, "interstitial", "")}),
                      Location("reward_coins", {Ad(17, "interstitial", "")})};
        doc["info"]["platform"] = "android";
        // The start-up test looks for this value and the next in setCacheIdleTimeout(30) and
        // setVastUrl, which proves that settings travel from the document to the library.
        doc["settings"]["pebblin_ads_cache_idle_timeout"] = 30;
        doc["settings"]["pebblin_ads_vast_url"] = "https://vast.invalid/v";
        return doc;
    }
    // Enabled, and the library's first answers delivered (they come back
    // through the kit and then the bridge: a frame each).
    void Start() {
        StartEnabled(Document());
        Seconds(0.5);
    }
    std::vector<std::string> HostCalls() const {
        std::vector<std::string> out;
        for (const auto& c : platform::CallRecorder::Calls())
            if (c.kit == HOST) out.push_back(c.call);
        return out;
    }
    // Gives the first call of the method with its arguments. The class name and the separator
    // after it are cut off, so "com.pebblin.host.HostBridge.setCacheIdleTimeout(30)" becomes
    // "setCacheIdleTimeout(30)". An empty text means the method was not called.
    std::string HostCall(const std::string& method) const {
        for (const auto& c : platform::CallRecorder::Calls())
            if (c.kit == HOST && c.call == method) return c.ToString().substr(std::string(HOST).size() + 1);
        return "";
    }
    AdService* Service() const { return AdServices::ad_services.empty() ? nullptr : AdServices::ad_services[0]; }
    AdData* Unit(const std::string& type) const {
        for (AdData* u : AdServices::unique_ads)
            if (u->type == type) return u;
        return nullptr;
    }
    // The outcome is queued by type, so type has to match what the keyword's location holds; the
    // default fits double_coins. A refused show gives an empty list, and an accepted one gets an
    // entry per callback, so a second callback would show up as a longer list.
    std::vector<bool> Show(const std::string& keyword, AdShowOutcome outcome, const std::string& type = "video") {
        SimulatedAdNetwork::QueueShow(17, type, {outcome, 1.0});
        std::vector<bool> results;
        if (!AdServices::ShowAd(keyword, [&](bool w) { results.push_back(w); })) return {};
        Seconds(1);
        return results;
    }
    std::shared_ptr<platform::PebblinHostBridge> host;
    platform::GameObject* carrier = nullptr;
};

TEST_F(PebblinWrapperTest, StartUpCallsTheBridgeInItsFixedOrder) {
    Start();
    std::vector<std::string> calls = HostCalls();
    ASSERT_GE(calls.size(), 44u);
    // The callbacks are wired up straight after getInstance and init comes last, so the settings
    // in this list are in place before the library starts.
    const std::vector<std::string> head = {"getInstance", "setStaticEvents", "setVideoInterstitialEvents", "setVideoEvents",
                                           "setPanelEvents", "setProductionAppIdRequest", "setDebugMode", "setCacheIdleTimeout",
                                           "setCacheFailedTimeout", "setCacheHandleTimeout", "setConnectionSpeedLimit",
                                           "setConnectionTimeout", "setSpeedTestPacketUrl", "setSpeedTestPacketSize", "setVastUrl",
                                           "setCacheStaticLimit", "setCacheVideoLimit", "setCachePanelLimit",
                                           "setAutoCacheStaticState", "setAutoCacheVideoState", "setAutoCachePanelState",
                                           "setInstallTrackingUrl", "setPlatformName", "setCloseableVideo",
                                           "interstitialVideoDuration", "setSingularEnabled", "setCampaignCappingState",
                                           "setCreativeCappingState", "setGameCappingState", "setCampaignInRowCappingState",
                                           "setCreativeInRowCappingState", "setGameInRowCappingState",
                                           "setCampaignMaxLoadsCappingState", "setCreativeMaxLoadsCappingState",
                                           "setGameMaxLoadsCappingState", "setCampaignsCappedByAdType", "setCreativeCappedByAdType",
                                           "setGamesCappedByAdType", "setCampaignsInRowLimit", "setCreativeInRowLimit",
                                           "setGameInRowLimit", "setCappingPerCampaign", "setCappingPerCreative",
                                           "setCappingPerGame", "init"};
    EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + static_cast<long>(head.size())), head);
    EXPECT_EQ(HostCall("getInstance"), "getInstance(<activity>)");
    EXPECT_EQ(HostCall("setStaticEvents"),
              "setStaticEvents(Pebblin, OnInterstitialLoadedCallback, OnInterstitialOpenedCallback, OnInterstitialClickedCallback, "
              "OnInterstitialClosedCallback, OnInterstitialNoFillCallback, OnInterstitialErrorCallback)");
    EXPECT_EQ(HostCall("setProductionAppIdRequest"), "setProductionAppIdRequest(Pebblin, RequestProductionAppId)");
    EXPECT_EQ(HostCall("setCacheIdleTimeout"), "setCacheIdleTimeout(30)");
    EXPECT_EQ(HostCall("setVastUrl"), "setVastUrl(https://vast.invalid/v)");
    EXPECT_EQ(HostCall("init"), "init(<context>)");
    EXPECT_EQ(HostCall("loadRewardedVideo"), "loadRewardedVideo(<context>)");
    EXPECT_EQ(HostCall("loadPanel"), "loadPanel(<activity>, <context>)");
    EXPECT_EQ(Service()->state, AdService::STATE_ENABLED);
    EXPECT_EQ(Unit("video")->state, AdData::STATE_LOADED);
}

TEST_F(PebblinWrapperTest, WithoutAnActivityOnlyCallsThatNeedNoneGoThrough) {
    NativeBridge::SetActivityAvailable(false);
    Install(Document());
    AdServices::Init();
    Seconds(1);
    const auto calls = HostCalls();
    EXPECT_EQ(calls.front(), "getInstance");
    EXPECT_EQ(HostCall("getInstance"), "getInstance(null)");
    // These calls need the activity and are left out, while getInstance still goes through with
    // null.
    for (const char* absent : {"setStaticEvents", "setProductionAppIdRequest", "setSpeedTestPacketUrl", "init", "loadRewardedVideo",
                               "loadPanel"})
        EXPECT_EQ(std::count(calls.begin(), calls.end(), absent), 0) << absent;
    EXPECT_EQ(HostCall("setDebugMode"), "setDebugMode(false)");
    ASSERT_NE(Unit("video"), nullptr);
    EXPECT_EQ(Unit("video")->state, AdData::STATE_LOADING) << "the load goes nowhere and waits for its time-out";
}

TEST_F(PebblinWrapperTest, AFailingBridgeOrNoClientObjectLeavesTheNetworkOut) {
    // Two ways to fail: first a client whose getInstance throws, then no client object at all.
    // Both must end the same way, with no service, the ad layer disabled and an error report.
    for (bool no_client : {false, true}) {
        ResetAds();
        platform::CallRecorder::Clear();
        PebblinAds::Reset();
        // This also removes the client object made in SetUp; otherwise the round without a client
        // would still find one.
        platform::Engine::Reset();
        Pebblin::PebblinWrapper::Register();
        if (!no_client) {
            platform::Engine::CreateObject("Pebblin")->AddComponent<PebblinAds>();
            host->get_instance_error = "java.lang.NoSuchMethodError: getInstance";
        }
        Install(Document());
        AdServices::Init();
        Frame();
        EXPECT_TRUE(AdServices::ad_services.empty());
        EXPECT_EQ(AdServices::state, AdServices::STATE_DISABLED);
        bool reported = false;
        for (const auto& r : Pebblin::AdReporting::Recorded())
            if (r.kind == "error" && r.fields[1] == "ads_pebblin" && r.fields[2] == "ads_failed_init") reported = true;
        EXPECT_TRUE(reported) << (no_client ? "no client" : "failing getInstance");
        host->get_instance_error.clear();
    }
}

TEST_F(PebblinWrapperTest, TheTestersSwitchTurnsDebugModeOn) {
    // The switch is saved before Start because setDebugMode is sent among the start-up calls.
    Pebblin::SavedData::SetInt(Pebblin::Utils::Debug::SDKDebug::TestModeKey(Pebblin::Utils::Debug::ServiceName::PebblinAds), 1);
    Start();
    EXPECT_EQ(HostCall("setDebugMode"), "setDebugMode(true)");
}

TEST_F(PebblinWrapperTest, TheLibraryIsToldTheProductionAppIdWhenItAsks) {
    // The library asks during start-up through the RequestProductionAppId callback, so the id must
    // be known by then.
    Pebblin::AppConfig::production_app_id = "4711";
    Start();
    EXPECT_EQ(HostCall("setProductionAppId"), "setProductionAppId(4711)");
    EXPECT_EQ(host->production_app_id, "4711");
}

TEST_F(PebblinWrapperTest, BothVideoTypesShareOneCache) {
    Start();
    EXPECT_EQ(Unit("video")->state, AdData::STATE_LOADED);
    EXPECT_EQ(Unit("interstitial_video")->state, AdData::STATE_LOADED);
    ASSERT_TRUE(AdServices::ShowAd("double_coins", nullptr));
    // Both are read before any time passes, as a new load could fill them again.
    EXPECT_EQ(Unit("video")->state, AdData::STATE_EMPTY);
    EXPECT_EQ(Unit("interstitial_video")->state, AdData::STATE_EMPTY) << "showing one uses both up";
}

TEST_F(PebblinWrapperTest, WhatCountsAsWatched) {
    Start();
    EXPECT_EQ(Show("double_coins", AdShowOutcome::WATCHED), (std::vector<bool>{true}));
    // The pause gives the used unit time to load again; without a loaded unit the next Show could
    // be refused and return an empty list.
    Seconds(1);
    EXPECT_EQ(Show("double_coins", AdShowOutcome::CLOSED_EARLY), (std::vector<bool>{false}))
        << "closed without its completed event, one second on screen";
    Seconds(1);
    // The outcome is the same as in the show above, but the type decides: a video needs its
    // completed event to pay.
    EXPECT_EQ(Show("reward_coins", AdShowOutcome::CLOSED_EARLY, "interstitial"), (std::vector<bool>{true}))
        << "an interstitial that opened counts as seen";
}

TEST_F(PebblinWrapperTest, ATimeOutErrorLeavesAShowAloneAnyOtherEndsIt) {
    Start();
    // No time passes after this, so the show stays open and the two errors below are the events
    // that act on it.
    ASSERT_TRUE(AdServices::ShowAd("start", nullptr));
    AdService* s = Service();
    ASSERT_EQ(s->state, AdService::STATE_SHOWING_AD);
    // Both errors arrive under the same event id, so the text alone decides whether the show goes
    // on.
    PebblinAds::OnCallback(Pebblin::Ads::eventId::INTERSTITIAL_ERROR, "TIMEOUT_ERROR: cache");
    EXPECT_EQ(s->state, AdService::STATE_SHOWING_AD);
    PebblinAds::OnCallback(Pebblin::Ads::eventId::INTERSTITIAL_ERROR, "PLAYER_ERROR");
    EXPECT_EQ(s->state, AdService::STATE_ENABLED);
    EXPECT_FALSE(s->ad_completed);
}

TEST_F(PebblinWrapperTest, APanelOnScreenStillReportsTheShowAsRefused) {
    Start();
    ASSERT_EQ(Unit("panel")->state, AdData::STATE_LOADED);
    // The show reaches the library, as the showPanel call below proves, yet the answer is false
    // and the callback must stay unused; the lambda fails the test if it runs.
    EXPECT_FALSE(AdServices::ShowAd("start_panel", [](bool) { ADD_FAILURE() << "no callback for a panel"; }));
    EXPECT_EQ(HostCall("showPanel"), "showPanel(<activity>, <context>, true)");
    Seconds(0.3);
    bool tracked = false;
    for (const auto& r : Pebblin::AdReporting::Recorded())
        if (r.kind == "url" && r.fields[0].find("action=show&ad_network=Pebblin%20Ads&ad_type=panel") != std::string::npos) tracked = true;
    EXPECT_TRUE(tracked);
    EXPECT_EQ(AdServices::state, AdServices::STATE_ENABLED);
}

TEST_F(PebblinWrapperTest, ASecondClientObjectIsDestroyedAndTheFirstKeepsItsCallbacks) {
    platform::GameObject* second = platform::Engine::CreateObject("Pebblin (later scene)");
    second->AddComponent<PebblinAds>();
    platform::Engine::Step(0.0f);
    EXPECT_EQ(platform::Engine::Find("Pebblin (later scene)"), nullptr);
    EXPECT_EQ(PebblinAds::instance->game_object, carrier);
    Start();
    EXPECT_EQ(Unit("video")->state, AdData::STATE_LOADED) << "callbacks still reach the first";
}

TEST_F(PebblinWrapperTest, ACallbackWithoutHandlersIsDropped) {
    // The ads are not started here, so no handler is registered. The event is sent twice, once
    // straight to the client and once through the bridge by object name, where Drain delivers the
    // queued message.
    PebblinAds::OnCallback(Pebblin::Ads::eventId::PANEL_CLICK, "ignored");
    NativeBridge::SendMessage("Pebblin", "OnPanelClickCallback", "ignored");
    platform::MainThreadQueue::Drain();
    EXPECT_EQ(PebblinAds::HandlerCount(Pebblin::Ads::eventId::PANEL_CLICK), 0u);
}

TEST_F(PebblinWrapperTest, AShowThatFailsAfterEnteringTheShowingStateGivesTheServiceBack) {
    Start();
    // Makes this one host call throw. The service is by then in its showing state and has to
    // return to enabled, or it would stay busy with a show that did not begin.
    host->failing_methods["showRewardedVideo"] = "java.lang.IllegalStateException: player gone";
    EXPECT_FALSE(AdServices::ShowAd("double_coins", nullptr));
    EXPECT_EQ(Service()->state, AdService::STATE_ENABLED);
    EXPECT_TRUE(Logged("PebblinAds ShowAd exception: java.lang.IllegalStateException: player gone"));
}

TEST_F(PebblinWrapperTest, TheWatchedFlagStartsFalseForEveryShow) {
    Start();
    EXPECT_EQ(Show("double_coins", AdShowOutcome::WATCHED), (std::vector<bool>{true}));
    Seconds(1);
    // A show whose library sends only its close: no completed from the last one carries over.
    std::vector<bool> results;
    SimulatedAdNetwork::QueueShow(17, "video", {AdShowOutcome::CLOSED_EARLY, 0.0});
    ASSERT_TRUE(AdServices::ShowAd("double_coins", [&](bool w) { results.push_back(w); }));
    // The close is sent by hand before time moves on. Whatever the queued show still sends in the
    // next second must not call back again, as the list holds a single false.
    PebblinAds::OnCallback(Pebblin::Ads::eventId::REWARDED_VIDEO_CLOSED, "");
    Seconds(1);
    EXPECT_EQ(results, (std::vector<bool>{false}));
}

TEST_F(PebblinWrapperTest, EventsWriteTheirDebugLinesAndActOnTheirType) {
    Start();
    // Throws away the lines written during start-up, so the first case finds its own line alone.
    Pebblin::Utils::Debug::SDKDebug::TakeLogs();
    struct Case {
        Pebblin::Ads::eventId id;
        const char* message;
        const char* line;
        const char* type;   // a type whose units end in `state`
        int state;
    };
    using Pebblin::Ads::eventId;
    // The order of the rows matters, as they act on the same units. The first empties the video
    // unit, the second fills it through interstitial_video because both types share one cache, and
    // the fourth expects it still loaded, since the E42 error leaves the unit as it was.
    const Case cases[] = {
        {eventId::REWARDED_VIDEO_NOFILL, "", "PebblinAds: Event video ad no fill", "video", AdData::STATE_EMPTY},
        {eventId::INTERSTITIAL_VIDEO_LOADED, "", "PebblinAds: Event interstitial video ad loaded", "video", AdData::STATE_LOADED},
        {eventId::PANEL_NOFILL, "", "PebblinAds: Event panel ad no fill", "panel", AdData::STATE_EMPTY},
        {eventId::REWARDED_VIDEO_ERROR, "E42", "PebblinAds: Event video ad error with message: E42", "video", AdData::STATE_LOADED},
        {eventId::INTERSTITIAL_NOFILL, "", "PebblinAds: Event interstitial ad no fill", "interstitial", AdData::STATE_EMPTY},
    };
    for (const Case& c : cases) {
        PebblinAds::OnCallback(c.id, c.message);
        auto logs = Pebblin::Utils::Debug::SDKDebug::TakeLogs();
        ASSERT_EQ(logs.size(), 1u) << c.line;
        EXPECT_EQ(logs[0].message, c.line);
        EXPECT_EQ(Unit(c.type)->state, c.state) << c.line;
    }
}

}  // namespace
