// The hint button's saved stock of hints and its three icons, on Level_002.
#include <gtest/gtest.h>

#include "ads/AdServices.h"
#include "board/HintMoves.h"
#include "levelflow/HintButton.h"
#include "levelflow/ShopHintGUI.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "services/SavedData.h"
#include "tests/rewards/LevelFixture.h"

using board::HintMoves;
using levelflow::HintButton;

namespace {

// Works the real button of a loaded level and compares three views of the stock: the button's
// field, its label and the saved value.
class HintButtonTest : public slidehaul_test::LevelFixture {
protected:
    // Finds the button of the scene just loaded. Call it again after a Relaunch, because the old
    // pointer belongs to the scene that was shut down.
    void Open() {
        Load("Level_002");
        button = platform::Engine::FindObjectOfType<HintButton>();
        ASSERT_NE(button, nullptr);
        ASSERT_NE(button->hint_moves, nullptr);
    }
    // "on", "off" or "ad": the one icon shown.
    std::string Icon() const {
        auto shown = [](platform::Image* i) { return i && i->game_object->ActiveSelf(); };
        // Each flag adds 0 or 1. If the sum is not 1, the returned text names the number of icons,
        // so a failed comparison shows what was wrong.
        int n = shown(button->hint_icon_on) + shown(button->hint_icon_off) + shown(button->hint_icon_ad);
        if (n != 1) return "icons shown: " + std::to_string(n);
        return shown(button->hint_icon_on) ? "on" : shown(button->hint_icon_off) ? "off" : "ad";
    }
    // The default of -1 tells a stock that was never saved from a saved 0.
    static int Saved() { return Pebblin::SavedData::GetInt("hints_left_count", -1); }
    // Asks the hint moves themselves, so that hint_on is checked against what is really running.
    bool Running() const { return button->hint_moves->state != HintMoves::STATE_DISABLED; }
    HintButton* button = nullptr;
};

TEST_F(HintButtonTest, ANewPlayerHasThreeHintsAndEachSwitchOnUsesOne) {
    Open();
    EXPECT_EQ(button->hint_left, 3);
    EXPECT_EQ(button->hint_count_text->text, "3");
    EXPECT_EQ(Icon(), "off");
    // The state expected after each press. Only switching on uses a hint: 3 becomes 2, and
    // switching off leaves 2. With the last hint in use the icon is still "on"; it turns to "ad"
    // only once that hint is switched off.
    struct Press {
        bool running;
        int left;
        const char* icon;
    };
    const Press presses[] = {{true, 2, "on"}, {false, 2, "off"}, {true, 1, "on"}, {false, 1, "off"},
                             {true, 0, "on"}, {false, 0, "ad"}};
    for (const Press& p : presses) {
        button->ToggleHint();
        Frames(1);
        EXPECT_EQ(Running(), p.running);
        EXPECT_EQ(button->hint_on, p.running);
        EXPECT_EQ(button->hint_left, p.left);
        EXPECT_EQ(Saved(), p.left);
        EXPECT_EQ(button->hint_count_text->text, std::to_string(p.left));
        EXPECT_EQ(Icon(), p.icon);
    }
}

TEST_F(HintButtonTest, WithNoHintsLeftOnlyAWatchedAdAddsOne) {
    // Stored before the level loads, so the button opens with an empty stock instead of the three
    // hints of a new player.
    Pebblin::SavedData::SetInt("hints_left_count", 0);
    Open();
    EXPECT_EQ(Icon(), "ad");
    // The request goes to the ad layer; with it off nothing is shown, the
    // callback never runs, hints do not start.
    Pebblin::AdServices::Reset();
    ASSERT_EQ(Pebblin::AdServices::state, Pebblin::AdServices::STATE_DISABLED);
    button->ToggleHint();
    Seconds(1);
    EXPECT_FALSE(Running());
    EXPECT_EQ(button->hint_left, 0);
    button->AddMoreHint(false);
    EXPECT_EQ(button->hint_left, 0) << "an ad closed early adds nothing";
    EXPECT_EQ(Icon(), "ad");

    // A watched ad only fills the stock; hints start with the next press, which uses the new hint
    // up again.
    button->AddMoreHint(true);
    EXPECT_EQ(button->hint_left, 1);
    EXPECT_EQ(Saved(), 1);
    EXPECT_EQ(Icon(), "off");
    button->ToggleHint();
    EXPECT_TRUE(Running());
    EXPECT_EQ(button->hint_left, 0);
    EXPECT_EQ(Icon(), "on");
}

TEST_F(HintButtonTest, TheStockIsKeptAcrossLaunchesAndNeverStoredBelowZero) {
    Open();
    button->ToggleHint();
    Relaunch();
    Open();
    EXPECT_EQ(button->hint_left, 2);
    // 2 - 5 would be -3; both the field and the saved value stop at 0.
    button->AddHintCount(-5);
    EXPECT_EQ(button->hint_left, 0);
    EXPECT_EQ(Saved(), 0);

    Pebblin::SavedData::SetInt("hints_left_count", -4);  // a damaged value
    Relaunch();
    Open();
    EXPECT_EQ(button->hint_left, 0);
    EXPECT_EQ(Icon(), "ad");
}

TEST_F(HintButtonTest, ShopLabelShowsTheSavedStock) {
    Open();
    platform::GameObject* g = platform::Engine::CreateObject("ShopHint");
    auto* label = g->AddComponent<platform::Label>();
    auto* shop = g->AddComponent<levelflow::ShopHintGUI>();
    // The shop object is built by hand, so its label has to be assigned before the first
    // UpdateHint.
    shop->hint_count_text = label;
    shop->UpdateHint();
    EXPECT_EQ(label->text, "3");
    // The press saves the lower stock at once, so the next UpdateHint reads 2 without a relaunch.
    button->ToggleHint();
    shop->UpdateHint();
    EXPECT_EQ(label->text, "2");
}

}  // namespace
