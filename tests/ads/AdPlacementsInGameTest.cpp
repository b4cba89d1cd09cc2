// The game's rewarded ads end to end on the shipped configuration: the
// completion screen's triple-coin offer and the hint ad show the simulated
// network's full-screen ad, pay only when it was watched to the end, and a
// screen that is gone by the time the ad ends is not called back.
#include "ads/AdData.h"
#include "ads/AdServices.h"
#include "levelflow/CoinFlying.h"
#include "levelflow/CompletedScreen.h"
#include "levelflow/GameManager.h"
#include "levelflow/HintButton.h"
#include "platform/audio/Audio.h"
#include "platform/core/Time.h"
#include "platform/native/CallRecorder.h"
#include "platform/native/DesktopAdOverlay.h"
#include "platform/native/SimulatedAdNetwork.h"
#include "platform/store/Preferences.h"
#include "services/SavedData.h"
#include "tests/rewards/LevelFixture.h"

using levelflow::CompletedScreen;
using platform::AdShowOutcome;
using platform::DesktopAdOverlay;
using platform::SimulatedAdNetwork;
using Pebblin::AdServices;

namespace {

class AdPlacementsInGameTest : public slidehaul_test::LevelFixture {
protected:
    // Null until the game manager and its completion panel exist, so code that runs before the
    // level is won must test the result.
    static CompletedScreen* Screen() {
        auto* gm = levelflow::GameManager::itself;
        return gm && gm->complete_gui ? gm->complete_gui->GetComponent<CompletedScreen>() : nullptr;
    }
    static int Coins() { return platform::Preferences::GetInt("total_coins", 0); }
    // Sets how the next shows end on the simulated networks. A watched ad given 0 seconds still
    // runs its full length, 15 seconds in the tests below.
    static void User(AdShowOutcome outcome, double seconds = 0) {
        SimulatedAdNetwork::SetDefaultShow(SimulatedAdNetwork::ANY_NETWORK, "", platform::AdShowScript{outcome, seconds});
    }
    // Wins Level_001 in one swipe and waits for the reward offer.
    void WinLevelOne() {
        Load("Level_001");
        Swipe("Sheep", "right");
        // Waits up to 1200 frames, twenty seconds at sixty a second, for two things: the screen
        // has reached its reward state, and no coin icon is still flying. The second keeps the
        // level's own payout from mixing with the amount the tests measure next.
        for (int i = 0; i < 1200; ++i) {
            if (Screen() && Screen()->state >= CompletedScreen::STATE_REWARD &&
                platform::Engine::FindObjectsOfType<levelflow::CoinFlying>().empty())
                return;
            Frames(1);
        }
        // FAIL can only be used in a function that returns void, so this helper reports a time-out
        // that way and hands nothing back.
        FAIL() << "no reward offer";
    }
    // Frames until the ad overlay has gone (at most a minute).
    int FramesUnderTheAd() {
        int n = 0;
        while (DesktopAdOverlay::IsOpen() && n < 3600) {
            Frames(1);
            ++n;
        }
        return n;
    }
};

// The offer is worth three times the level's 50 coins, so a watched ad adds 150 and one closed
// after three seconds adds nothing.
TEST_F(AdPlacementsInGameTest, TheTripleCoinOfferPaysOnlyForAnAdWatchedToTheEnd) {
    struct Case {
        AdShowOutcome outcome;
        double seconds;
        int paid;
    };
    const Case cases[] = {{AdShowOutcome::WATCHED, 0, 3 * 50}, {AdShowOutcome::CLOSED_EARLY, 3.0, 0}};
    for (const Case& c : cases) {
        Relaunch();
        User(c.outcome, c.seconds);
        WinLevelOne();
        ASSERT_EQ(AdServices::state, AdServices::STATE_ENABLED) << "the shipped configuration turns ads on";
        CompletedScreen* s = Screen();
        const int coins = Coins();
        s->GetReward();
        Frames(1);
        ASSERT_TRUE(DesktopAdOverlay::IsOpen());
        EXPECT_EQ(platform::Audio::MasterVolume(), 0.0f);
        // Game time and screen state are noted while the ad is open and compared after it closes.
        // The frames run in between must move neither, which is why the time is compared for exact
        // equality.
        const double game_time = platform::Time::time;
        const int state = s->state;
        const int frames = FramesUnderTheAd();
        // A watched ad lasts 15 seconds, about 900 frames at sixty a second, and a closed one the
        // scripted 3. The two frames of slack cover the steps at which the overlay opens and
        // closes.
        EXPECT_NEAR(frames * DT, c.outcome == AdShowOutcome::WATCHED ? 15.0 : c.seconds, 2 * DT);
        EXPECT_EQ(platform::Time::time, game_time) << "the game stood still under the ad";
        EXPECT_EQ(s->state, state);
        // The payout needs game time, which stood still under the ad, so the coins are read three
        // seconds after it closes.
        Seconds(3);
        EXPECT_EQ(Coins(), coins + c.paid) << platform::AdShowOutcomeName(c.outcome);
        EXPECT_EQ(platform::Audio::MasterVolume(), 1.0f);
        // The button goes away once the reward has been paid and stays for another try when it has
        // not.
        EXPECT_EQ(s->reward_button->ActiveSelf(), c.paid == 0) << "an unpaid offer stays open";
    }
}

TEST_F(AdPlacementsInGameTest, AScreenGoneWhenTheAdEndsIsNotCalledBack) {
    User(AdShowOutcome::WATCHED);
    WinLevelOne();
    const int coins = Coins();
    Screen()->GetReward();
    Frames(1);
    ASSERT_TRUE(DesktopAdOverlay::IsOpen());
    const std::string next_level = std::string(levelflow::GameManager::LEVELS_PATH).append("Level_002");
    // The scene changes while the ad is open, which destroys the completion screen that asked for
    // the reward. The checks below confirm that the change itself is not held up by the ad.
    platform::Engine::LoadScene(next_level);
    Frames(2);
    ASSERT_EQ(platform::Engine::ActiveScene().name, "Level_002");
    EXPECT_TRUE(DesktopAdOverlay::IsOpen()) << "the ad outlives the scene under it";
    FramesUnderTheAd();
    Seconds(2);
    EXPECT_EQ(Coins(), coins) << "the screen that asked is gone: its reward is dropped";
    EXPECT_EQ(AdServices::state, AdServices::STATE_ENABLED);
    // The stored callback must be cleared even though it was not delivered, or it would stay
    // around for the next ad.
    EXPECT_FALSE(AdServices::m_onAdFinishedCallback);
}

// Starting from no hints, a watched ad gives 1 and one closed after two seconds leaves 0. The
// button's own count and the saved one must agree in both cases.
TEST_F(AdPlacementsInGameTest, TheHintAdAddsAHintOnlyWhenWatched) {
    struct Case {
        AdShowOutcome outcome;
        int hints;
    };
    for (const Case& c : {Case{AdShowOutcome::WATCHED, 1}, Case{AdShowOutcome::CLOSED_EARLY, 0}}) {
        Relaunch();
        // Stored after the relaunch and before the scene loads, so the button comes up with an
        // empty count and its tap leads to the ad instead of a hint.
        Pebblin::SavedData::SetInt("hints_left_count", 0);
        User(c.outcome, 2.0);
        Load("Level_002");
        auto* button = platform::Engine::FindObjectOfType<levelflow::HintButton>();
        ASSERT_NE(button, nullptr);
        button->ToggleHint();
        Frames(1);
        ASSERT_TRUE(DesktopAdOverlay::IsOpen());
        FramesUnderTheAd();
        Seconds(1);
        EXPECT_EQ(button->hint_left, c.hints) << platform::AdShowOutcomeName(c.outcome);
        EXPECT_EQ(Pebblin::SavedData::GetInt("hints_left_count", -1), c.hints);
    }
}

TEST_F(AdPlacementsInGameTest, TheNativeLibrariesStartAndAnswerThroughOneObject) {
    // The recorder is cleared before the relaunch, so the counts below cover one start of the game
    // and not the fixture's earlier one.
    platform::CallRecorder::Clear();
    Relaunch();
    Load("Level_001");
    Frames(10);
    using platform::CallRecorder;
    EXPECT_EQ(CallRecorder::Count("com.pebblin.tools.host.HostBridge", "init"), 1u);
    EXPECT_EQ(CallRecorder::Count("com.pebblin.host.HostBridge", "init"), 1u);
    EXPECT_EQ(CallRecorder::Count("com.pebblin.host.HostBridge", "setProductionAppId"), 1u) << "the library asked and was answered";
    // At least one, not exactly one, because a unit may be asked to load more than once within
    // these frames.
    EXPECT_GE(CallRecorder::Count("com.pebblin.host.HostBridge", "loadRewardedVideo"), 1u);
    // The list holds units of several networks in configuration order, so the test searches for a
    // loaded video unit of network 17 rather than relying on its position.
    bool own_network_ready = false;
    for (auto* unit : AdServices::unique_ads)
        if (unit->ad_network_id == 17 && unit->type == "video" && unit->state == Pebblin::AdData::STATE_LOADED) own_network_ready = true;
    EXPECT_TRUE(own_network_ready) << "its loaded callback came back to the game";
}

}  // namespace
