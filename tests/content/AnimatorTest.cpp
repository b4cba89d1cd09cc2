/*
 * Steps an animator through a small state machine in fixed 0.05 s frames and checks which state it
 * is in and which events it fired. The controller is parsed from JSON, attached to an object that
 * also carries a Recorder, and driven by triggers and booleans. Events reach the Recorder, which
 * writes them to the shared journal, so the journal must be cleared before a test counts them.
 * Broken controller documents are tested separately, without the engine.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/content/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "tests/core/Recorder.h"

using namespace platform;
using testing_support::Journal;

namespace {

// "cover" and "reveal" have a duration and move on by themselves, while "idle" and "open" have
// none and wait for a transition. The trigger works from any state, the boolean only between
// "idle" and "open".
std::shared_ptr<AnimatorController> Controller() {
    auto doc = nlohmann::json::parse(R"({
      "parameters": {"play": "trigger", "open": "bool"},
      "layers": [{"name": "Base", "default": "idle",
        "states": [{"name": "idle"},
                   {"name": "cover", "duration": 0.5, "next": "reveal", "events": [{"time": 0.25, "call": "Ping"}]},
                   {"name": "reveal", "duration": 0.2, "next": "idle"},
                   {"name": "open"}],
        "transitions": [{"from": "any", "to": "cover", "trigger": "play"},
                        {"from": "idle", "to": "open", "bool": "open", "value": true},
                        {"from": "open", "to": "idle", "bool": "open", "value": false}]}]})");
    std::string error;
    auto c = AnimatorController::Parse(doc, error);
    EXPECT_TRUE(c) << error;
    return c;
}

struct AnimatorFixture : ::testing::Test {
    Animator* anim = nullptr;
    void SetUp() override {
        Log::SetEcho(false);
        Engine::Reset();
        Journal().clear();
        testing_support::RegisterTestTypes();
        Animator::RegisterType();
        GameObject* g = Engine::CreateObject("Transition");
        g->AddComponent<testing_support::Recorder>()->label = "t";
        anim = g->AddComponent<Animator>();
        anim->SetController(Controller());
        // A step of zero length lets the new components start without advancing the animation.
        // Their start-up lines are then wiped from the journal.
        Engine::Step(0.0f);
        Journal().clear();
    }
    void TearDown() override { Engine::Reset(); }
    void Run(float seconds) {
        // Rounds to whole frames, since 0.15f / 0.05f may fall just under 3 and would lose a frame
        // when cut.
        for (int i = 0; i < static_cast<int>(seconds / 0.05f + 0.5f); ++i) Engine::Step(0.05f);
    }
};

}  // namespace

TEST_F(AnimatorFixture, TriggerRunsTimedStatesAndFiresTheEventOnce) {
    EXPECT_EQ(anim->CurrentStateName(), "idle");
    anim->SetTrigger("play");
    Engine::Step(0.05f);
    EXPECT_EQ(anim->CurrentStateName(), "cover");
    auto pings = [] { return std::count(Journal().begin(), Journal().end(), "t.Ping"); };
    // At most 0.2 s of "cover" have passed after this, short of the event at 0.25 s.
    Run(0.15f);
    EXPECT_EQ(pings(), 0) << "event at 0.25 s not yet";
    Run(0.1f);
    EXPECT_EQ(pings(), 1);
    Run(0.3f);
    EXPECT_EQ(anim->CurrentStateName(), "reveal");
    Run(0.2f);
    // The two timed states last 0.7 s together and 0.8 s have run since the trigger. Resting in
    // "idle" also shows that the trigger was used up, as it would otherwise start "cover" again.
    EXPECT_EQ(anim->CurrentStateName(), "idle");
    EXPECT_EQ(pings(), 1);
}

TEST_F(AnimatorFixture, BooleansMoveBetweenStatesAndDisabledAnimatorHolds) {
    anim->SetBool("open", true);
    Engine::Step(0.05f);
    EXPECT_EQ(anim->CurrentStateName(), "open");
    anim->SetEnabled(false);
    // The value is stored while the animator is disabled, but no transition is taken until it is
    // enabled and stepped again.
    anim->SetBool("open", false);
    Run(0.5f);
    EXPECT_EQ(anim->CurrentStateName(), "open");
    anim->SetEnabled(true);
    Engine::Step(0.05f);
    EXPECT_EQ(anim->CurrentStateName(), "idle");
}

TEST(AnimatorController, BrokenControllersAreRefusedWithAReason) {
    struct Case {
        const char* doc;
        const char* reason;
    };
    const Case cases[] = {
        {R"({"layers": [{"states": [{"name": "a", "next": "b"}]}]})", "unknown state b"},
        {R"({"layers": [{"states": [{"name": "a"}], "transitions": [{"to": "z", "trigger": "t"}]}]})", "unknown state"},
        {R"({"nothing": 1})", "layers"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(AnimatorController::Parse(nlohmann::json::parse(c.doc), error), nullptr);
        // Only a part of the message is compared, so its wording around the reason may change.
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}
