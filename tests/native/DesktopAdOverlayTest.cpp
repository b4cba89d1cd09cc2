// The desktop full-screen ad: game time stands still under it, the
// network's events arrive when it lifts, its countdown and close button,
// and a scripted user.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/native/DesktopAdOverlay.h"
#include "platform/native/MainThreadQueue.h"
#include "platform/native/SimulatedAdNetwork.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"

using platform::AdShowOutcome;
using platform::DesktopAdOverlay;
using platform::Engine;
using platform::MainThreadQueue;
using platform::SimulatedAdEvent;
using platform::SimulatedAdNetwork;
using platform::Time;

namespace {

// Plays full-screen ads on a simulated network and steps the game loop by hand to see when the ad
// closes, what its countdown says and which events reach the listener. Showing an ad stops game
// time and holds the main-thread queue, so events collect there and arrive once the ad lifts. An
// outcome queued before the show scripts the user, while without one the ad stays up until its
// close button is pressed.
constexpr int OWN_NETWORK = 17;
// Length of one frame in seconds, so ten frames make a second.
constexpr float DT = 0.1f;

class DesktopAdOverlayTest : public ::testing::Test {
protected:
    // Also called by hand at the start of each table row, so it must give a clean state whatever
    // ran before.
    void SetUp() override {
        Engine::Reset();
        Time::Reset();
        platform::RegisterUiTypes();
        SimulatedAdNetwork::Reset();
        MainThreadQueue::Clear();
        SimulatedAdNetwork::SetListener(OWN_NETWORK, [this](const SimulatedAdEvent& e) {
            events.push_back(platform::SimulatedAdEventName(e.kind));
        });
        SimulatedAdNetwork::Load(OWN_NETWORK, "video", "rv");
        // Delivers the answer to the load, which is then cleared so that a test sees only the
        // events of its own show.
        MainThreadQueue::Drain();
        events.clear();
    }
    // Table tests call this after each row and the framework calls it once more, so it has to bear
    // running twice.
    void TearDown() override {
        SimulatedAdNetwork::Reset();
        MainThreadQueue::Clear();
        Engine::Reset();
        Time::Reset();
    }
    // One frame of the game loop: the engine, then the native side, then delivery.
    void Frame() {
        Engine::Step(DT);
        // The step above refreshes the clock first. The ad runs on unscaled time, because the
        // scaled delta is zero while the ad stops the game and its countdown would never move.
        SimulatedAdNetwork::Update(Time::unscaled_delta_time);
        MainThreadQueue::Drain();
    }
    void Seconds(double s) {
        // The half rounds to the nearest frame. As a float, 0.1 is slightly too large, so 7.0
        // divided by it falls just under 70 and a plain cast would lose a frame.
        for (int i = 0; i < static_cast<int>(s / DT + 0.5); ++i) Frame();
    }
    // The button exists only while the ad is up, so the ad must be open when this is called.
    static platform::ScreenRect CloseRect() {
        auto* close = Engine::Find("NativeAdOverlay/CloseButton");
        return close->GetComponent<platform::Button>()->Rect();
    }
    static void Press(platform::Vec2 p) {
        // A click is a press and a release at the same point.
        platform::UiSystem::HitTest(p.x, p.y, true);
        platform::UiSystem::HitTest(p.x, p.y, false);
    }
    std::vector<std::string> events;
};

TEST_F(DesktopAdOverlayTest, WatchedToTheEndWithGameTimeStoppedAndEventsAfterItLifts) {
    SimulatedAdNetwork::QueueShow(OWN_NETWORK, "video", {AdShowOutcome::WATCHED});
    ASSERT_TRUE(SimulatedAdNetwork::Show(OWN_NETWORK, "video", "rv", "IronSource"));
    ASSERT_TRUE(DesktopAdOverlay::IsOpen());
    EXPECT_EQ(Time::time_scale, 0.0f);
    EXPECT_TRUE(MainThreadQueue::Held());
    EXPECT_EQ(DesktopAdOverlay::CountdownText(), "Reward in 15");

    const double game_time = Time::time;
    Seconds(7.0);
    EXPECT_EQ(Time::time, game_time) << "game time stands still under the ad";
    EXPECT_EQ(DesktopAdOverlay::CountdownText(), "Reward in 8");
    EXPECT_TRUE(events.empty()) << "callbacks wait until the ad lifts";

    // With the seven seconds before, this reaches the full 15. The closing frame drains the queue
    // after updating the ad, so the events are already here without a further frame.
    Seconds(8.0);
    EXPECT_FALSE(DesktopAdOverlay::IsOpen());
    EXPECT_EQ(Time::time_scale, 1.0f);
    EXPECT_FALSE(MainThreadQueue::Held());
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "rewarded", "closed"}));
    // Game time moves only in an engine step, so one more is needed now that the scale is back at
    // 1.
    Frame();
    EXPECT_GT(Time::time, game_time) << "and runs again once it is gone";
    EXPECT_EQ(Engine::Find("NativeAdOverlay"), nullptr);
}

TEST_F(DesktopAdOverlayTest, ScriptedUsersCloseEarlyOrClick) {
    struct Case {
        AdShowOutcome outcome;
        double seconds;
        double open_for;
        std::vector<std::string> events;
    };
    // Closing at 3 seconds forfeits the reward. A click at 2 seconds leaves the ad running to its
    // end at 15 and still earns it, while a plain showing brings none.
    const Case cases[] = {
        {AdShowOutcome::CLOSED_EARLY, 3.0, 3.0, {"opened", "closed"}},
        {AdShowOutcome::CLICKED, 2.0, 15.0, {"opened", "clicked", "rewarded", "closed"}},
        {AdShowOutcome::SHOWN, 0.0, 15.0, {"opened", "closed"}},
    };
    for (const Case& c : cases) {
        SetUp();
        SimulatedAdNetwork::QueueShow(OWN_NETWORK, "video", {c.outcome, c.seconds});
        ASSERT_TRUE(SimulatedAdNetwork::Show(OWN_NETWORK, "video", "rv"));
        int frames = 0;
        // The limit of 1000 frames, or 100 seconds, turns an ad that never closes into a failure
        // instead of a hang.
        while (DesktopAdOverlay::IsOpen() && frames < 1000) {
            Frame();
            ++frames;
        }
        // Allows one frame either way: for 3.0 seconds, 29 to 31 frames pass.
        EXPECT_NEAR(frames * DT, c.open_for, DT * 1.01) << platform::AdShowOutcomeName(c.outcome);
        EXPECT_EQ(events, c.events) << platform::AdShowOutcomeName(c.outcome);
        TearDown();
    }
}

TEST_F(DesktopAdOverlayTest, ThePersonAtTheScreenClosesIt) {
    struct Case {
        double close_at;
        std::vector<std::string> events;
    };
    // One close before the 15 seconds are up and one after, so only the second has the reward.
    const Case cases[] = {{4.0, {"opened", "closed"}}, {16.0, {"opened", "rewarded", "closed"}}};
    for (const Case& c : cases) {
        SetUp();
        ASSERT_TRUE(SimulatedAdNetwork::Show(OWN_NETWORK, "video", "rv"));
        Seconds(c.close_at);
        ASSERT_TRUE(DesktopAdOverlay::IsOpen()) << "without a script the ad waits for its close button";
        if (c.close_at > 15.0) {
            EXPECT_EQ(DesktopAdOverlay::CountdownText(), "Reward earned! Close the ad");
        }
        Press(CloseRect().Center());
        // The press closes the ad, but its events wait in the queue until this frame drains it.
        Frame();
        EXPECT_FALSE(DesktopAdOverlay::IsOpen());
        EXPECT_EQ(events, c.events) << "closed at " << c.close_at;
        TearDown();
    }
}

TEST_F(DesktopAdOverlayTest, PressesNeverReachTheGameBehindIt) {
    auto* game_canvas = Engine::CreateObject("GameCanvas");
    game_canvas->AddComponent<platform::Canvas>()->sorting_order = 100;
    auto* game_button_object = Engine::CreateObject("Play", &game_canvas->transform);
    auto* game_button = game_button_object->AddComponent<platform::Button>();
    game_button->size = {1080, 1920};
    int clicks = 0;
    game_button->on_click.AddListener([&] { ++clicks; });
    Press({540, 300});
    // Shows that the button does take a press at this point, so the unchanged count under the ad
    // means the ad stopped it.
    ASSERT_EQ(clicks, 1);

    ASSERT_TRUE(SimulatedAdNetwork::Show(OWN_NETWORK, "video", "rv"));
    Frame();
    Press({540, 300});
    Press({100, 1800});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(DesktopAdOverlay::IsOpen());
}

TEST_F(DesktopAdOverlayTest, ASecondFullScreenAdIsRefusedWhileOneIsUp) {
    SimulatedAdNetwork::Load(OWN_NETWORK, "interstitial", "i");
    ASSERT_TRUE(SimulatedAdNetwork::Show(OWN_NETWORK, "video", "rv"));
    // The open ad holds the queue. Lifting the hold by hand lets the earlier answers out, so that
    // only the refusal is left to be seen.
    MainThreadQueue::Hold(false);
    MainThreadQueue::Drain();   // the interstitial's load answer
    events.clear();
    EXPECT_FALSE(SimulatedAdNetwork::Show(OWN_NETWORK, "interstitial", "i"));
    MainThreadQueue::Drain();
    EXPECT_EQ(events, (std::vector<std::string>{"show_failed"}));
    EXPECT_TRUE(SimulatedAdNetwork::IsReady(OWN_NETWORK, "interstitial", "i")) << "the refused ad stays ready";
}

TEST_F(DesktopAdOverlayTest, AnEngineResetUnderTheAdLeavesNothingDangling) {
    ASSERT_TRUE(SimulatedAdNetwork::Show(OWN_NETWORK, "video", "rv"));
    Frame();
    // Destroys the ad's objects while it is still showing. Closing afterwards must cope with the
    // missing root and leave game time running.
    Engine::Reset();
    EXPECT_EQ(DesktopAdOverlay::Root(), nullptr);
    DesktopAdOverlay::Close();
    EXPECT_FALSE(DesktopAdOverlay::IsOpen());
    EXPECT_EQ(Time::time_scale, 1.0f);
}

}  // namespace
