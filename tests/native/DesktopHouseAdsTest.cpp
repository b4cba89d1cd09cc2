// The own network's desktop library behind its bridge class, against the
// local services server (started here on 127.0.0.1): what it answers, by
// the callback names the game registered, for each ad type and outcome.
#include "platform/native/DesktopHouseAds.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/native/BrowserOpener.h"
#include "platform/native/CallRecorder.h"
#include "platform/native/DesktopAdOverlay.h"
#include "platform/native/MainThreadQueue.h"
#include "platform/native/NativeBridge.h"
#include "platform/native/PebblinHostBridge.h"
#include "platform/native/SimulatedAdNetwork.h"
#include "platform/net/Http.h"
#include "platform/store/DataDirectory.h"
#include "tests/store/TempDir.h"
#include "tests/tools/LocalServices.h"
#include "tools/services/ServicesServer.h"

using platform::DesktopAdOverlay;
using platform::NativeBridge;
using platform::NativeValue;

namespace {

// The names the game registers, in the order of the registrations' arguments.
const std::vector<std::pair<const char*, std::vector<const char*>>> REGISTRATIONS = {
    {"setStaticEvents",
     {"OnInterstitialLoadedCallback", "OnInterstitialOpenedCallback", "OnInterstitialClickedCallback", "OnInterstitialClosedCallback",
      "OnInterstitialNoFillCallback", "OnInterstitialErrorCallback"}},
    {"setVideoInterstitialEvents",
     {"OnInterstitialVideoLoadedCallback", "OnInterstitialVideoOpenedCallback", "OnInterstitialVideoClosedCallback",
      "OnInterstitialVideoCompletedCallback", "OnInterstitialVideoClickedCallback", "OnInterstitialVideoNoFillCallback",
      "OnInterstitialVideoErrorCallback"}},
    {"setVideoEvents",
     {"OnRewardedVideoLoadedCallback", "OnRewardedVideoOpenedCallback", "OnRewardedVideoClosedCallback",
      "OnRewardedVideoCompletedCallback", "OnRewardedVideoClickedCallback", "OnRewardedVideoNoFillCallback",
      "OnRewardedVideoErrorCallback"}},
    {"setPanelEvents", {"OnPanelLoadedCallback", "OnPanelShowCallback", "OnPanelClickCallback", "OnPanelNoFillCallback", "OnPanelErrorCallback"}},
};

// Calls the library the way the game does, through static calls on the bridge class, and collects
// what comes back. Each registered callback name is a method of the "Probe" receiver, which
// appends it to heard. Nothing moves between calls unless Frame runs, so tests either wait with
// Heard or let a set time pass with Seconds.
class DesktopHouseAdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Log::SetEcho(false);
        // Points the data directory into the temporary one, so what the library stores stays apart
        // from the player's real data and from other tests.
        platform::DataDirectory::SetOverride(dir.File("data"));
        std::string error;
        ASSERT_TRUE(slidehaul_test::StartTrustedServer(server, dir.Path(), &error)) << error;
        NativeBridge::Reset();
        platform::MainThreadQueue::Clear();
        platform::SimulatedAdNetwork::Reset();
        NativeBridge::MethodTable table;
        for (const auto& [registration, names] : REGISTRATIONS)
            for (const char* name : names) table[name] = [this, name = std::string(name)](const std::string& message) {
                heard.push_back(message.empty() ? name : name + "(" + message + ")");
            };
        NativeBridge::AddReceiver("Probe", table);
    }
    void TearDown() override {
        host.reset();
        NativeBridge::Reset();
        platform::Engine::Reset();
        platform::SimulatedAdNetwork::Reset();
        platform::MainThreadQueue::Clear();
        // Requests still under way are cancelled before the server that would answer them stops.
        platform::Http::CancelAll();
        server.Stop();
        platform::Settings::Clear();
        platform::DataDirectory::SetOverride("");
    }
    // The game's start-up calls, as the client's backend makes them.
    void Start(const std::string& catalog_url, std::vector<std::pair<std::string, NativeValue>> settings = {}) {
        // The order matters: the catalogue address is set before the first call, the callbacks are
        // registered next, then the settings are made, and init comes last, so that it finds all
        // of them in place.
        host = platform::PebblinHostBridge::Install();
        host->catalog_url = catalog_url;
        Call("getInstance", {NativeBridge::CurrentActivity()});
        for (const auto& [registration, names] : REGISTRATIONS) {
            // The receiver's name comes first and the callback names follow by position, so their
            // order in REGISTRATIONS decides which event each one stands for.
            std::vector<NativeValue> args = {std::string("Probe")};
            for (const char* name : names) args.emplace_back(std::string(name));
            Call(registration, args);
        }
        for (const auto& [method, value] : settings) Call(method, {value});
        Call("init", {platform::NativeObject{1, "context"}});
    }
    void Call(const std::string& method, std::vector<NativeValue> args = {}) {
        NativeBridge::CallStatic(platform::PebblinHostBridge::CLASS_NAME, method, std::move(args));
    }
    // Advances the simulated network and the bridge first and drains the queue after them, so an
    // answer they post is heard in the same frame. The time passed in is simulated; the HTTP wait
    // is what gives the real requests a chance to finish.
    void Frame(double dt = 0.1) {
        platform::SimulatedAdNetwork::Update(dt);
        platform::PebblinHostBridge::Update(dt);
        platform::MainThreadQueue::Drain();
        platform::Http::Wait(2);
    }
    // Frames until `count` callbacks were heard (or a while longer); takes them.
    std::vector<std::string> Heard(size_t count) {
        // The limit of 5000 frames, 500 simulated seconds, makes a missing callback end in a short
        // list instead of a test that hangs. The result can also be longer than count, since all
        // that was heard is taken, and so an unexpected extra callback shows up in the comparison.
        for (int i = 0; i < 5000 && heard.size() < count; ++i) Frame();
        std::vector<std::string> out = std::move(heard);
        // A vector that was moved from is valid but its contents are unspecified, so it is cleared
        // before new callbacks are added.
        heard.clear();
        return out;
    }
    void Seconds(double s) {
        // The half rounds to the nearest frame: 0.6 / 0.1 comes out just under 6 in floating point
        // and would otherwise be cut to 5 frames.
        for (int i = 0; i < static_cast<int>(s / 0.1 + 0.5); ++i) Frame();
    }
    // Valid only after Start, which creates the host.
    platform::DesktopHouseAds& Library() { return *host->HouseAds(); }

    // Members are destroyed in reverse order, so the directory outlives the server that was
    // started in it.
    slidehaul_test::TempDir dir;
    services_server::ServicesServer server;
    std::shared_ptr<platform::PebblinHostBridge> host;
    std::vector<std::string> heard;
};

TEST_F(DesktopHouseAdsTest, EachOutcomeIsAnsweredWithTheRegisteredCallbacksInTheirOrder) {
    Start(server.HouseAdsUrl(), {{"setCloseableVideo", true}});
    struct Case {
        const char* load;
        const char* show;
        platform::AdShowOutcome outcome;   // what the scripted user does
        std::vector<std::string> answers;
    };
    using platform::AdShowOutcome;
    const Case cases[] = {
        {"loadRewardedVideo", "showRewardedVideo", AdShowOutcome::WATCHED,
         {"OnRewardedVideoOpenedCallback", "OnRewardedVideoCompletedCallback", "OnRewardedVideoClosedCallback"}},
        {"loadRewardedVideo", "showRewardedVideo", AdShowOutcome::CLOSED_EARLY,
         {"OnRewardedVideoOpenedCallback", "OnRewardedVideoClosedCallback"}},
        {"loadRewardedVideo", "showRewardedVideo", AdShowOutcome::CLICKED,
         {"OnRewardedVideoOpenedCallback", "OnRewardedVideoClickedCallback", "OnRewardedVideoCompletedCallback",
          "OnRewardedVideoClosedCallback"}},
        {"loadRewardedVideo", "showRewardedVideo", AdShowOutcome::FAILED, {"OnRewardedVideoErrorCallback(PLAYER_ERROR)"}},
        {"loadInterstitialVideo", "showInterstitialVideo", AdShowOutcome::WATCHED,
         {"OnInterstitialVideoOpenedCallback", "OnInterstitialVideoCompletedCallback", "OnInterstitialVideoClosedCallback"}},
        {"loadInterstitial", "showInterstitial", AdShowOutcome::CLICKED,
         {"OnInterstitialOpenedCallback", "OnInterstitialClickedCallback", "OnInterstitialClosedCallback"}},
    };
    platform::BrowserOpener::SetOpener([](const std::string&) { return true; });
    for (const Case& c : cases) {
        Call(c.load, {platform::NativeObject{1, "context"}});
        const auto loaded = Heard(1);
        ASSERT_EQ(loaded.size(), 1u) << c.load;
        EXPECT_NE(loaded[0].find("LoadedCallback"), std::string::npos) << loaded[0];
        // The outcome is queued before the show call, so it is already waiting when the ad opens.
        platform::SimulatedAdNetwork::QueueShow(17, "", {c.outcome, 2.0});
        Call(c.show, {platform::NativeObject{1, "context"}});
        EXPECT_EQ(Heard(c.answers.size()), c.answers) << c.show << " " << platform::AdShowOutcomeName(c.outcome);
        EXPECT_FALSE(DesktopAdOverlay::IsOpen());
    }
    platform::BrowserOpener::SetOpener(nullptr);
    // Six loads ran, yet there are only four requests, so the later loads were served from what
    // the earlier ones had fetched.
    EXPECT_EQ(server.RequestsOfKind("house_ads").size(), 4u) << "one catalogue and three pictures for every type";
}

TEST_F(DesktopHouseAdsTest, BothVideoTypesShareOneSlotAndAShowWithoutALoadIsAnError) {
    Start(server.HouseAdsUrl());
    Call("showRewardedVideo", {platform::NativeObject{1, "context"}});
    EXPECT_EQ(Heard(1), std::vector<std::string>{"OnRewardedVideoErrorCallback(NOT_LOADED)"});
    Call("loadRewardedVideo", {platform::NativeObject{1, "context"}});
    EXPECT_EQ(Heard(1), std::vector<std::string>{"OnRewardedVideoLoadedCallback"});
    // The load was for a rewarded video, yet the video interstitial is ready too, while the
    // picture interstitial has a slot of its own and stays empty.
    EXPECT_TRUE(Library().Ready("interstitial_video"));
    EXPECT_FALSE(Library().Ready("interstitial"));
    Call("showInterstitialVideo", {platform::NativeObject{1, "context"}});
    EXPECT_TRUE(DesktopAdOverlay::IsOpen());
    EXPECT_FALSE(Library().Ready("video")) << "showing either uses both up";
    EXPECT_FALSE(Library().Ready("interstitial_video"));
    // The slot was used up by the ad now on screen, so this call is answered with an error and not
    // with a second ad.
    Call("showRewardedVideo", {platform::NativeObject{1, "context"}});
    // Takes the overlay down without playing the ad to its end, so no completed or closed callback
    // is expected below.
    DesktopAdOverlay::Reset();
    // The answers wait behind the full-screen ad, in their order.
    EXPECT_EQ(Heard(2), (std::vector<std::string>{"OnInterstitialVideoOpenedCallback", "OnRewardedVideoErrorCallback(NOT_LOADED)"}));
}

TEST_F(DesktopHouseAdsTest, AVideoThatCannotBeClosedShowsItsCloseButtonOnlyAtTheEnd) {
    // The duration is given as an explicit int32_t, so that the value holds exactly that type when
    // it crosses the bridge.
    Start(server.HouseAdsUrl(), {{"setCloseableVideo", false}, {"interstitialVideoDuration", int32_t{8}}});
    Call("loadInterstitialVideo", {platform::NativeObject{1, "context"}});
    Heard(1);
    Call("showInterstitialVideo", {platform::NativeObject{1, "context"}});
    ASSERT_TRUE(DesktopAdOverlay::IsOpen());
    EXPECT_FALSE(DesktopAdOverlay::CloseShown());
    DesktopAdOverlay::Close();
    EXPECT_TRUE(DesktopAdOverlay::IsOpen()) << "no close button, no early close";
    // 75 frames bring the ad to 7.5 s, just short of the eight configured; the six frames after
    // them bring it to 8.1 s.
    Seconds(7.5);
    EXPECT_FALSE(DesktopAdOverlay::CloseShown());
    Seconds(0.6);
    EXPECT_TRUE(DesktopAdOverlay::CloseShown()) << "the configured eight seconds have played";
    DesktopAdOverlay::Close();
    EXPECT_EQ(Heard(3), (std::vector<std::string>{"OnInterstitialVideoOpenedCallback", "OnInterstitialVideoCompletedCallback",
                                                  "OnInterstitialVideoClosedCallback"}));
}

TEST_F(DesktopHouseAdsTest, WithTheServerDownEveryLoadHasNoFill) {
    // Nothing listens on port 1 of the loopback: the connection is refused at once.
    Start("https://127.0.0.1:1/house-ads/creatives.json");
    for (const char* load : {"loadInterstitial", "loadInterstitialVideo", "loadRewardedVideo"}) Call(load, {platform::NativeObject{1, "context"}});
    Call("loadPanel", {platform::NativeObject{2, "activity"}, platform::NativeObject{1, "context"}});
    std::vector<std::string> answers = Heard(4);
    // The order in which the four loads are answered is not part of the test, so the answers are
    // sorted and the expected list is alphabetical.
    std::sort(answers.begin(), answers.end());
    EXPECT_EQ(answers, (std::vector<std::string>{"OnInterstitialNoFillCallback(NO_FILL)", "OnInterstitialVideoNoFillCallback(NO_FILL)",
                                                 "OnPanelNoFillCallback(NO_FILL)", "OnRewardedVideoNoFillCallback(NO_FILL)"}));
    EXPECT_EQ(Library().Cache().catalog_requests, 1) << "the loads waiting together share one request";
}

}  // namespace
