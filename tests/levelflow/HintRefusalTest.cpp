// When the hint button must not spend a hint: outside play (the truck
// driving in, and between "Truck Full" and "Completed", where hints would
// take the winning piece back off the platform), when switching hints off,
// on a double tap, and when there is no hint controller at all.
#include <gtest/gtest.h>

#include "board/HintMoves.h"
#include "board/SlideObject.h"
#include "board/TruckPlatform.h"
#include "levelflow/HintButton.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "services/SavedData.h"
#include "tests/rewards/LevelFixture.h"

using board::HintMoves;
using board::TruckPlatform;
using levelflow::HintButton;

namespace {

class HintRefusalTest : public slidehaul_test::LevelFixture {
protected:
    void Open(const std::string& level) {
        Load(level);
        button = platform::Engine::FindObjectOfType<HintButton>();
        ASSERT_NE(button, nullptr);
    }
    static int Saved() { return Pebblin::SavedData::GetInt("hints_left_count", -1); }
    bool Running() const { return TruckPlatform::itself->hint_moves->state != HintMoves::STATE_DISABLED; }
    // A press and release on the button through the pointer, as a finger does it.
    void Tap() {
        platform::Vec2 at = button->game_object->GetComponent<platform::Button>()->Rect().Center();
        platform::Input::FeedPointerDown(at);
        platform::Input::FeedPointerUp(at);
    }
    HintButton* button = nullptr;
};

TEST_F(HintRefusalTest, AfterTheLastMoveHintsAreRefusedAndTheWinIsKept) {
    Open("Level_001");
    ASSERT_EQ(button->hint_left, 3);
    ASSERT_TRUE(Swipe("Sheep", "right")["moved"].get<bool>());
    ASSERT_EQ(Count("Truck Full"), 1);
    ASSERT_EQ(Count("Completed"), 0) << "the press must fall between the two";
    ASSERT_NE(TruckPlatform::itself->state, TruckPlatform::STATE_PLAY);
    button->ToggleHint();
    Frames(1);
    EXPECT_EQ(button->hint_left, 3);
    EXPECT_EQ(Saved(), -1) << "nothing was stored";
    EXPECT_FALSE(Running());
    EXPECT_EQ(Count("StartHints"), 0);
    for (int i = 0; i < 600 && Count("Completed") == 0; ++i) Frames(1);
    EXPECT_EQ(Count("Completed"), 1) << "the level still completes";
    // The piece may have left with the truck and been freed: look it up again.
    board::SlideObject* still = Find<board::SlideObject>("Sheep");
    EXPECT_TRUE(still == nullptr || still->on_truck) << "the winning piece stays on the truck";
}

TEST_F(HintRefusalTest, WhileTheTruckDrivesInHintsAreRefused) {
    ASSERT_TRUE(app::Runtime::LoadFirstScene(levelflow::GameManager::LEVELS_PATH + std::string("Level_002")));
    Frames(2);
    ASSERT_EQ(TruckPlatform::itself->state, TruckPlatform::STATE_IN);
    button = platform::Engine::FindObjectOfType<HintButton>();
    ASSERT_NE(button, nullptr);
    button->ToggleHint();
    EXPECT_EQ(button->hint_left, 3);
    EXPECT_FALSE(Running());
}

TEST_F(HintRefusalTest, SwitchingOffAndDoubleTapsSpendAtMostOne) {
    Open("Level_002");
    struct Case {
        const char* what;
        int taps;        // taps queued at once, each press and release
        int left;        // hints left after them
        bool running;
    };
    const Case cases[] = {{"one tap switches on", 1, 2, true},
                          {"a tap switches off for free", 1, 2, false},
                          {"a double tap switches on and off", 2, 1, false},
                          {"a triple tap: on, off, then none left to spend", 3, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int i = 0; i < c.taps; ++i) Tap();
        Frames(2 * c.taps + 2);
        EXPECT_EQ(button->hint_left, c.left);
        EXPECT_EQ(Saved(), c.left);
        EXPECT_EQ(Running(), c.running);
        EXPECT_EQ(button->hint_on, c.running);
    }
}

TEST_F(HintRefusalTest, HintsThatStoppedOnTheirOwnAreSwitchedOffForFree) {
    Open("Level_002");
    button->ToggleHint();
    ASSERT_TRUE(Running());
    ASSERT_EQ(button->hint_left, 2);
    // Something else stopped the controller while the icon still says on.
    TruckPlatform::itself->hint_moves->state = HintMoves::STATE_DISABLED;
    button->ToggleHint();
    EXPECT_EQ(button->hint_left, 2);
    EXPECT_FALSE(button->hint_on);
    EXPECT_FALSE(Running());
    EXPECT_TRUE(button->hint_icon_off->game_object->ActiveSelf());
}

TEST_F(HintRefusalTest, WithoutAHintControllerNothingIsSpent) {
    Open("Level_002");
    button->hint_moves = nullptr;
    TruckPlatform::itself->hint_moves = nullptr;
    button->ToggleHint();
    EXPECT_EQ(button->hint_left, 3);
    EXPECT_EQ(Saved(), -1);
}

}  // namespace
