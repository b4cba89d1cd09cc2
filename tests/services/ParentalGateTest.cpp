// The parental gate on objects made for the test: the question and its
// answers from a seeded source, one try per opening, the gate switched off.
#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "services/ParentalGate.h"
#include "services/ParentalGateButtonLock.h"
#include "services/ServiceRandom.h"

namespace {

// Tests the gate on a small object tree built by hand: a holder with the ParentalGate, a dialog
// below it, a question label, and answer buttons with a text child each. Show(lock) draws a sum
// and opens the dialog, and a click or Close ends the opening and fires one of the lock's three
// events, each of which appends a word to ran. The cases steer the draws by seeding
// platform::Random, by replacing the gate's random_source, or by pinning ServiceRandom.
class ParentalGateTest : public ::testing::Test {
protected:
    void SetUp() override { Build(4); }
    void TearDown() override { platform::Engine::Reset(); }

    // May be called again inside a case: it resets the engine first and then replaces all the
    // fixture's pointers. A pointer copied from an earlier build must not be used afterwards.
    void Build(int buttons) {
        platform::Engine::Reset();
        // The gate sits on the holder and not on the dialog, so hiding the dialog does not switch
        // off the object that carries the gate itself.
        platform::GameObject* holder = platform::Engine::CreateObject("Gate");
        dialog = platform::Engine::CreateObject("Dialog", &holder->transform);
        question = platform::Engine::CreateObject("Question", &dialog->transform)->AddComponent<platform::Label>();
        std::vector<platform::Button*> answer_buttons;
        for (int i = 0; i < buttons; ++i) {
            platform::GameObject* b = platform::Engine::CreateObject("Answer" + std::to_string(i), &dialog->transform);
            answer_buttons.push_back(b->AddComponent<platform::Button>());
            platform::Engine::CreateObject("Text", &b->transform)->AddComponent<platform::Label>();
        }
        gate = new_gate(holder, answer_buttons);
        lock = platform::Engine::CreateObject("Guarded")->AddComponent<ParentalGateButtonLock>();
        lock->onCorrectAnswer.AddListener([this] { ran.push_back("correct"); });
        lock->onWrongAnswer.AddListener([this] { ran.push_back("wrong"); });
        lock->onClose.AddListener([this] { ran.push_back("close"); });
        // The gate is fully wired before this first frame runs. Whatever the frame adds to ran is
        // thrown away, so a case sees only the events it causes.
        platform::Engine::Step(0.02f);
        ran.clear();
    }
    ParentalGate* new_gate(platform::GameObject* holder, const std::vector<platform::Button*>& answer_buttons) {
        auto* g = holder->AddComponent<ParentalGate>();
        g->questionObj = question;
        g->childrenObj = dialog;
        g->answersObj = answer_buttons;
        return g;
    }
    std::vector<std::string> Shown() const {
        std::vector<std::string> texts;
        for (platform::Button* b : gate->answersObj) texts.push_back(b->game_object->GetComponentInChildren<platform::Label>(true)->text);
        return texts;
    }
    // With equal set, finds the button that shows the value, otherwise the first one that shows
    // something else. For 8 among the buttons 4, 6, 8 and 11 that is the third button or the
    // first. Returns null if none fits.
    platform::Button* ButtonShowing(int value, bool equal) const {
        for (platform::Button* b : gate->answersObj)
            if ((b->game_object->GetComponentInChildren<platform::Label>(true)->text == std::to_string(value)) == equal) return b;
        return nullptr;
    }

    platform::GameObject* dialog = nullptr;
    platform::Label* question = nullptr;
    ParentalGate* gate = nullptr;
    ParentalGateButtonLock* lock = nullptr;
    std::vector<std::string> ran;
};

TEST_F(ParentalGateTest, ClosedAtStartAndEveryQuestionReadsRightWithFourDistinctAscendingSums) {
    EXPECT_FALSE(dialog->ActiveSelf());
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        platform::Random::Seed(seed);
        gate->Show(lock);
        ASSERT_TRUE(dialog->ActiveSelf());
        ASSERT_GE(gate->val1, 1);
        ASSERT_LE(gate->val1, 8);
        ASSERT_GE(gate->val2, 1);
        ASSERT_LE(gate->val2, 8);
        EXPECT_EQ(gate->result, gate->val1 + gate->val2);
        EXPECT_EQ(question->text, "What is " + std::to_string(gate->val1) + " + " + std::to_string(gate->val2) + " = ?");
        ASSERT_EQ(gate->answers.size(), 4u);
        EXPECT_TRUE(std::is_sorted(gate->answers.begin(), gate->answers.end()));
        // Finds equal neighbours only, which is enough to rule out any duplicate because the list
        // was just shown to be sorted.
        EXPECT_EQ(std::adjacent_find(gate->answers.begin(), gate->answers.end()), gate->answers.end()) << "seed " << seed;
        EXPECT_EQ(std::count(gate->answers.begin(), gate->answers.end(), gate->result), 1);
        for (size_t i = 0; i < gate->answers.size(); ++i) {
            // Wrong answers stay within what two numbers from 1 to 8 can add up to, 1 + 1 = 2 up
            // to 8 + 8 = 16, so none stands out as impossible.
            EXPECT_GE(gate->answers[i], 2);
            EXPECT_LE(gate->answers[i], 16);
            EXPECT_EQ(Shown()[i], std::to_string(gate->answers[i]));
        }
        gate->Close();
    }
}

TEST_F(ParentalGateTest, TheSameQuestionIsNeverAskedTwiceInARow) {
    // The source offers the same pair again first: the gate draws anew.
    std::deque<int> draws = {3, 5, /* wrong sums */ 1, 1, 1, 2, 1, 3, /* the same again, then */ 3, 5, 2, 6, 1, 1, 1, 2, 1, 3};
    int spare = 0;
    // Once the list is used up, the source steps through the range instead of repeating one
    // number, so a gate that draws until it finds something new still comes to an end. The upper
    // bound is exclusive: for 1 and 9 it gives 1 to 8 and then 1 again.
    gate->random_source = [&draws, &spare](int low, int high) {
        if (draws.empty()) return low + spare++ % (high - low);
        int v = draws.front();
        draws.pop_front();
        return v;
    };
    gate->Show(lock);
    EXPECT_EQ(question->text, "What is 3 + 5 = ?");
    gate->Close();
    // The queue now offers 3 and 5 again. The gate throws that pair away and takes 2 and 6. The
    // sum is 8 both times, so it is the pair that must differ, not the result.
    gate->Show(lock);
    EXPECT_EQ(question->text, "What is 2 + 6 = ?");
    // Seeded, a long run of openings never repeats the last question.
    gate->random_source = nullptr;
    platform::Random::Seed(7);
    std::string last;
    // With 64 possible pairs, blind draws would repeat the previous question about 8 times in 500
    // openings, so a missing check would hardly go unnoticed.
    for (int i = 0; i < 500; ++i) {
        gate->Show(lock);
        EXPECT_NE(question->text, last) << "opening " << i;
        last = question->text;
        gate->Close();
    }
}

TEST_F(ParentalGateTest, OneTryPerOpeningAndOnlyTheRightSumRunsTheAction) {
    struct Case {
        const char* what;
        bool pick_right;
        bool close_instead;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"right sum", true, false, {"correct"}},
        {"wrong sum", false, false, {"wrong"}},
        {"close button", false, true, {"close"}},
    };
    platform::Random::Seed(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ran.clear();
        gate->Show(lock);
        ASSERT_TRUE(dialog->ActiveSelf());
        if (c.close_instead) {
            gate->Close();
        } else {
            platform::Button* b = ButtonShowing(gate->result, c.pick_right);
            ASSERT_NE(b, nullptr);
            b->Click();
        }
        // The list must hold exactly one word. An answer also shuts the dialog, but that must not
        // fire the close event on top of correct or wrong.
        EXPECT_EQ(ran, c.expected);
        EXPECT_FALSE(dialog->ActiveSelf());
    }
}

TEST_F(ParentalGateTest, SwitchedOffTheActionRunsAtOnceWithoutTheDialog) {
    gate->parentalGateOn = false;
    gate->Show(lock);
    // The event fires inside Show, with no frame and no click in between, so a caller has to be
    // ready for its action to run before Show returns.
    EXPECT_EQ(ran, (std::vector<std::string>{"correct"}));
    EXPECT_FALSE(dialog->ActiveSelf());
}

TEST_F(ParentalGateTest, TheDialogPopsInFromNothing) {
    gate->Show(lock);
    // The scale is zero as soon as Show returns. Otherwise the dialog could be drawn at full size
    // for one frame before the animation starts.
    EXPECT_EQ(dialog->transform.local_scale.x, 0.0f);
    float previous = 0.0f;
    // Thirty steps of 0.02 make 0.6 seconds, by which time the dialog must be within 0.01 of full
    // size. It may pause on the way but never shrink.
    for (int i = 0; i < 30; ++i) {
        platform::Engine::Step(0.02f);
        EXPECT_GE(gate->scale, previous);
        previous = gate->scale;
    }
    EXPECT_NEAR(gate->scale, 1.0f, 0.01f);
    EXPECT_EQ(dialog->transform.local_scale.y, gate->scale);
}

TEST_F(ParentalGateTest, MoreButtonsThanDifferentSumsLeavesTheRestEmptyInsteadOfSearchingForEver) {
    Build(4);
    gate->min = 1;
    // The maximum is exclusive, so each number is 1 or 2 and the only sums are 1 + 1, 1 + 2 and 2
    // + 2. Four buttons cannot all get a different one.
    gate->max = 3;   // sums 2, 3 and 4 only
    platform::Random::Seed(5);
    gate->Show(lock);
    EXPECT_EQ(gate->answers.size(), 3u);
    // The button left without an answer is hidden, so it cannot be clicked as a blank choice. The
    // right sum is still among the three that are shown.
    EXPECT_FALSE(gate->answersObj[3]->game_object->ActiveSelf());
    EXPECT_EQ(std::count(gate->answers.begin(), gate->answers.end(), gate->result), 1);
}

TEST_F(ParentalGateTest, TwoFreshInstallsOfTheSameSeedAskDifferentQuestions) {
    // The game's seed is the same on every install; the questions must not be.
    auto questions = [this] {
        std::vector<std::string> asked;
        for (int i = 0; i < 4; ++i) {
            gate->Show(lock);
            asked.push_back(question->text);
            gate->Close();
        }
        return asked;
    };
    platform::Random::Seed(1);
    Pebblin::ServiceRandom::Unpin();
    const auto first_install = questions();
    // Puts the game's generator back to the same start as for the first install, so any difference
    // in the questions must come from elsewhere.
    platform::Random::Seed(1);
    Pebblin::ServiceRandom::Unpin();
    const auto second_install = questions();
    // Four questions of 64 alike by chance: about one in 17 million.
    EXPECT_NE(first_install, second_install);

    // A scenario pins the draws: then two runs (each with a gate of its own) ask alike.
    Build(4);
    Pebblin::ServiceRandom::Pin(7);
    const auto pinned = questions();
    // A new gate is needed because a gate refuses to repeat its last question. The old one could
    // turn down a pinned pair that the first run accepted, and the two runs would drift apart.
    Build(4);
    Pebblin::ServiceRandom::Pin(7);
    EXPECT_EQ(questions(), pinned);
    // The pin is held by ServiceRandom and not by the gate, so resetting the engine is not enough
    // to lift it. Left in place, it would fix the draws of later tests.
    Pebblin::ServiceRandom::Unpin();
}

}  // namespace
