// The one-time hint tutorial of Level_003 and the two open-world fingers.
#include <gtest/gtest.h>

#include "board/DrivingTruck.h"
#include "board/HintMoves.h"
#include "board/HintTutorial.h"
#include "board/TruckPlatform.h"
#include "board/TutorialButton.h"
#include "board/TutorialFinger.h"
#include "levelflow/HintButton.h"
#include "services/SavedData.h"
#include "tests/rewards/LevelFixture.h"

using board::HintTutorial;
using board::TruckPlatform;

namespace {

// Covers three helpers that show or hide guidance: the Level_003 tutorial, which blocks play until
// hints are opened, and two fingers that come back after a stretch of idle time. The tutorial
// tests load real levels and use Relaunch to see what the saved flag changes at the next start.
// The finger tests build a tiny scene by hand and move its clock with Seconds, so the waits can be
// checked closely on both sides of their limits.
class HintTutorialTest : public slidehaul_test::LevelFixture {
protected:
    // Searched afresh on each call, because loading replaces the level's objects and a kept
    // pointer would go stale. The result is null in a level without the tutorial.
    HintTutorial* Tutorial() { return platform::Engine::FindObjectOfType<HintTutorial>(true); }
    bool Shown() { return Tutorial()->tutorial_cont->ActiveSelf() && Tutorial()->tutorial_shade->ActiveSelf(); }
};

TEST_F(HintTutorialTest, HoldsPlayUntilTheHintsAreOpenedAndShowsOnce) {
    Load("Level_003");
    ASSERT_NE(Tutorial(), nullptr);
    EXPECT_TRUE(Shown());
    EXPECT_FALSE(Tutorial()->gameplay_tutorial->ActiveSelf());
    Frames(2);
    EXPECT_EQ(TruckPlatform::itself->state, TruckPlatform::STATE_DONT_MOVE);
    EXPECT_FALSE(Swipe("Box", "right")["moved"].get<bool>()) << "objects refuse presses";

    platform::Engine::FindObjectOfType<levelflow::HintButton>()->ToggleHint();
    // Opening the hints does not release play at once, so this runs up to 120 frames until the
    // platform is back in its play state.
    for (int i = 0; i < 120 && TruckPlatform::itself->state != TruckPlatform::STATE_PLAY; ++i) Frames(1);
    EXPECT_EQ(TruckPlatform::itself->hint_moves->state, board::HintMoves::STATE_WAIT_FOR_USER);
    EXPECT_FALSE(Tutorial()->tutorial_cont->ActiveSelf());
    EXPECT_FALSE(Tutorial()->tutorial_shade->ActiveSelf());
    EXPECT_EQ(TruckPlatform::itself->state, TruckPlatform::STATE_PLAY);
    // This saved value is what survives the relaunch below and keeps the tutorial from showing
    // again.
    EXPECT_EQ(Pebblin::SavedData::GetInt("hint_tutorial_showed", 0), 1);
    EXPECT_TRUE(Swipe("Box", "right")["moved"].get<bool>()) << "the first hinted move";

    Relaunch();
    Load("Level_003");
    EXPECT_FALSE(Tutorial()->tutorial_cont->ActiveSelf());
    // No hint is open this time, so the swipe shows that play itself is not held.
    EXPECT_TRUE(Swipe("Box", "right")["moved"].get<bool>());
}

TEST_F(HintTutorialTest, HintsUsedInAnotherLevelFirstSkipTheTutorial) {
    Load("Level_001");
    // Opening hints here counts as having learned them, although this level is not the one that
    // teaches them.
    platform::Engine::FindObjectOfType<levelflow::HintButton>()->ToggleHint();
    Relaunch();
    Load("Level_003");
    EXPECT_FALSE(Tutorial()->tutorial_cont->ActiveSelf());
    Frames(2);
    EXPECT_EQ(TruckPlatform::itself->state, TruckPlatform::STATE_PLAY);
}

TEST_F(HintTutorialTest, OtherLevelsNeverShowIt) {
    Load("Level_002");
    EXPECT_EQ(Tutorial(), nullptr);
    Frames(2);
    EXPECT_EQ(TruckPlatform::itself->state, TruckPlatform::STATE_PLAY);
}

// Lets a test choose the driving state directly, with no real driving needed.
class FakeTruck : public board::DrivingTruck {
public:
    int state = STATE_RUN;
    int DrivingState() const override { return state; }
};

TEST_F(HintTutorialTest, DrivingFingerReturnsAfterFourIdleSeconds) {
    platform::GameObject* root = platform::Engine::CreateObject("World");
    auto* truck = root->AddComponent<FakeTruck>();
    // The finger finds the truck through this static pointer, so it has to be set before the first
    // frame runs.
    board::DrivingTruck::itself = truck;
    platform::GameObject* finger = platform::Engine::CreateObject("Finger", &root->transform);
    platform::GameObject* stick = platform::Engine::CreateObject("Joystick", &root->transform);
    auto* t = root->AddComponent<board::TutorialFinger>();
    t->tutorial_cont = finger;
    t->joystick = stick;
    // Hidden by hand, so that seeing it after one frame proves the component showed it.
    finger->SetActive(false);
    Frames(1);
    EXPECT_TRUE(finger->ActiveSelf()) << "shown at start";

    truck->state = board::DrivingTruck::STATE_STOP;
    Frames(1);
    EXPECT_FALSE(finger->ActiveSelf()) << "steering while the finger shows hides it";
    stick->SetActive(false);
    // 3.9 seconds stay below the limit of four; the next 0.2 bring the wait to about 4.1 and past
    // it.
    Seconds(3.9f);
    EXPECT_FALSE(finger->ActiveSelf());
    Seconds(0.2f);
    EXPECT_TRUE(finger->ActiveSelf()) << "back after more than four idle seconds";

    finger->SetActive(false);
    // Builds up a partial wait of two seconds, without which the zero checked below would prove
    // nothing.
    Seconds(2.0f);
    truck->state = board::DrivingTruck::STATE_RUN;
    Frames(1);
    EXPECT_EQ(t->inactive_timer, 0.0f) << "driving resets the wait";
    // The static pointer would otherwise outlive the fake truck and reach the next test.
    board::DrivingTruck::itself = nullptr;
}

TEST_F(HintTutorialTest, LevelButtonFingerReturnsAfterFiveSecondsWhileTheMapTutorialIsHidden) {
    platform::GameObject* root = platform::Engine::CreateObject("LevelButton");
    platform::GameObject* finger = platform::Engine::CreateObject("Finger", &root->transform);
    platform::GameObject* second = platform::Engine::CreateObject("DriveTutorial", &root->transform);
    auto* b = root->AddComponent<board::TutorialButton>();
    b->tutorial_cont = finger;
    b->second_tutorial_cont = second;
    finger->SetActive(false);
    // Six seconds exceed the limit of five, so the visible map tutorial is the one thing holding
    // the finger back.
    Seconds(6.0f);
    EXPECT_FALSE(finger->ActiveSelf()) << "the map's own tutorial is showing";
    second->SetActive(false);
    Frames(1);
    EXPECT_TRUE(finger->ActiveSelf()) << "the timer kept counting meanwhile";
    // Showing the finger starts the wait over.
    EXPECT_EQ(b->inactive_timer, 0.0f);
}

}  // namespace
