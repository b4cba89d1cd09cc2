/*
 * Drives a pop-up window through showing and closing, and checks when its object is active and
 * when its wait_for_animation flag is set. The fixture puts a small animator controller and the
 * window on one object, and the tests then alternate Show and Hide with a counted number of 0.05 s
 * engine steps. The closing state lasts 0.2 s, about four steps, so a smaller count looks at a
 * window that is still closing and a larger one at a window that has finished.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "levelflow/PopUpWindow.h"
#include "platform/content/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Motion.h"

namespace {

using levelflow::PopUpWindow;

// A window whose closing animation takes 0.2 s before "popup_disabled".
class PopUp : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Engine::Reset();
        std::string error;
        auto controller = platform::AnimatorController::Parse(nlohmann::json::parse(R"({
            "parameters": {"in": "trigger", "out": "trigger"},
            "layers": [{"name": "Base", "default": "popup_idle",
              "states": [{"name": "popup_idle"}, {"name": "popup_out", "duration": 0.2, "next": "popup_disabled"},
                         {"name": "popup_disabled"}],
              "transitions": [{"from": "any", "to": "popup_idle", "trigger": "in"},
                              {"from": "popup_idle", "to": "popup_out", "trigger": "out"}]}]})"),
                                                              error);
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs with the
        // pointers below still null.
        ASSERT_TRUE(controller) << error;
        object = platform::Engine::CreateObject("Window");
        animator = object->AddComponent<platform::Animator>();
        animator->SetController(controller);
        window = object->AddComponent<PopUpWindow>();
        // The window needs this frame to hide itself: the first test expects it inactive without
        // stepping further.
        Frames(1);
    }
    void TearDown() override { platform::Engine::Reset(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) platform::Engine::Step(0.05f);
    }
    platform::GameObject* object = nullptr;
    platform::Animator* animator = nullptr;
    PopUpWindow* window = nullptr;
};

TEST_F(PopUp, StartsHiddenAndClosesWhenTheAnimationEnds) {
    EXPECT_FALSE(object->ActiveSelf()) << "a window hides itself when created";
    window->Show();
    Frames(1);
    ASSERT_TRUE(object->ActiveSelf());
    window->Hide();
    // Two steps are 0.1 s, half of the closing time; the six that follow bring the total to 0.4 s,
    // well past its end.
    Frames(2);
    EXPECT_TRUE(object->ActiveSelf()) << "still closing";
    window->Hide();
    EXPECT_TRUE(window->wait_for_animation) << "a second close while closing is ignored";
    Frames(6);
    EXPECT_FALSE(object->ActiveSelf());
    EXPECT_FALSE(window->wait_for_animation);
}

TEST_F(PopUp, AWindowDeactivatedWhileClosingCanBeClosedAgain) {
    window->Show();
    Frames(1);
    window->Hide();
    Frames(1);
    object->SetActive(false);   // a screen switch hides it mid-close
    EXPECT_FALSE(window->wait_for_animation) << "no close is left pending on a hidden window";
    window->Show();
    // Eight steps are 0.4 s, twice the closing time, so a close left over from before the switch
    // would have hidden the window by now.
    Frames(8);
    EXPECT_TRUE(object->ActiveSelf()) << "shown again, it stays shown";
    window->Hide();
    Frames(8);
    EXPECT_FALSE(object->ActiveSelf()) << "the new close request was honoured";
}

TEST_F(PopUp, AWindowShownWhileClosingStaysOpen) {
    window->Show();
    Frames(1);
    window->Hide();
    Frames(1);
    window->Show();
    Frames(10);
    EXPECT_TRUE(object->ActiveSelf()) << "the pending close was forgotten";
    window->Hide();
    Frames(8);
    EXPECT_FALSE(object->ActiveSelf());
}

TEST_F(PopUp, CalmMotionClosesInHalfTheTimeAndKeepsTheAuthoredSpeedOtherwise) {
    struct Case {
        bool calm;
        bool open_after_three_frames;
    };
    // The calm case stands between two normal ones, so the last pass proves that the authored
    // speed comes back. Three steps are 0.15 s, short of the normal 0.2 s but past the halved 0.1
    // s.
    for (const Case c : {Case{false, true}, Case{true, false}, Case{false, true}}) {
        platform::Motion::SetReduced(c.calm);
        window->Show();
        Frames(1);
        window->Hide();
        Frames(3);
        EXPECT_EQ(object->ActiveSelf(), c.open_after_three_frames) << "calm " << c.calm;
        Frames(8);
        EXPECT_FALSE(object->ActiveSelf()) << "calm " << c.calm;
    }
    platform::Motion::SetReduced(false);
}

}  // namespace
