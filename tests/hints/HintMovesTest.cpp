// The hint controller on the shipped Level_002 (Sheep at (3, 3), Crate at
// (1, 7); the solution starts with the sheep going up).
#include <gtest/gtest.h>

#include "board/HintMoves.h"
#include "board/MoveCounter.h"
#include "board/SlideObject.h"
#include "board/TruckPlatform.h"
#include "board/UndoMoves.h"
#include "levelflow/CompletedScreen.h"
#include "levelflow/GameManager.h"
#include "tests/rewards/LevelFixture.h"

using board::HintMoves;
using board::SlideObject;
using board::TruckPlatform;
using platform::Vec3;

namespace {

// Steps the hint controller frame by frame and checks how it works with the undo stack, the move
// counter and the arrow object. StartHints is a toggle: switched on, it first undoes the player's
// own moves one at a time, then looks up the object for step `hint_step` and waits in
// STATE_WAIT_FOR_USER with the arrow shown. A swipe that matches the arrow advances the step;
// switching off removes the arrow but keeps the step. Tests therefore wait for the arrow before
// they swipe or read the current object and direction.
class HintMovesTest : public slidehaul_test::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        Load("Level_002");
        // The controller belongs to the truck platform of the loaded level, so it can be fetched
        // only after Load.
        hints = TruckPlatform::itself->hint_moves;
        ASSERT_NE(UndoButton(), nullptr);
        ASSERT_NE(hints, nullptr);
        ASSERT_TRUE(hints->moves_data);
        sheep = Find<SlideObject>("Sheep");
        crate = Find<SlideObject>("Crate");
        ASSERT_TRUE(sheep && crate);
    }
    // Runs until the arrow is shown (or a few seconds passed).
    bool WaitForArrow() {
        // The state is tested before a frame is run, so an arrow already on screen costs no
        // frames. The limit of 600 frames turns a controller that doesn't get there into a false
        // result instead of a hang.
        for (int i = 0; i < 600; ++i) {
            if (hints->state == HintMoves::STATE_WAIT_FOR_USER) return true;
            Frames(1);
        }
        return false;
    }
    int UndoCount() const { return TruckPlatform::itself->undo_system->GetUndoMovesCount(); }
    int MovesLeft() const { return TruckPlatform::itself->moves_counter->moves_left; }
    static platform::GameObject* UndoButton() {
        auto* gm = levelflow::GameManager::itself;
        // A missing manager, screen or component yields null, which lets the assertion in SetUp
        // report it instead of crashing.
        auto* screen = gm && gm->complete_gui ? gm->complete_gui->GetComponent<levelflow::CompletedScreen>() : nullptr;
        return screen ? screen->undo_button_obj : nullptr;
    }
    bool ArrowShown() const { return hints->hint_gui && hints->hint_gui->ActiveSelf(); }
    // Turns a board direction into the word Swipe takes: (1, 0, 0) is "right" and (0, 0, 1) is
    // "up". Whatever passes none of the three tests, a zero vector included, comes out as "down".
    static std::string Dir(Vec3 d) { return d.x > 0.5f ? "right" : d.x < -0.5f ? "left" : d.z > 0.5f ? "up" : "down"; }
    // The arrow must be up first, because the object and direction are read from the controller. A
    // failed assertion in here ends only this helper; the calling test carries on with its next
    // line.
    void PlayShownStep() {
        ASSERT_TRUE(WaitForArrow());
        auto r = Swipe(hints->current_slide_object->game_object->name, Dir(hints->current_direction));
        ASSERT_TRUE(r["moved"].get<bool>()) << r.dump();
    }

    HintMoves* hints = nullptr;
    SlideObject* sheep = nullptr;
    SlideObject* crate = nullptr;
};

TEST_F(HintMovesTest, HintsRewindTheOwnMovesOneByOneThenShowTheFirstArrow) {
    // Positions and budget are noted before the three own moves, as the rewind has to bring back
    // exactly these.
    Vec3 sheep_start = sheep->transform()->Position(), crate_start = crate->transform()->Position();
    const int budget = MovesLeft();
    ASSERT_TRUE(Swipe("Crate", "right")["moved"].get<bool>());
    ASSERT_TRUE(Swipe("Sheep", "up")["moved"].get<bool>());
    ASSERT_TRUE(Swipe("Sheep", "right")["moved"].get<bool>());
    ASSERT_EQ(UndoCount(), 3);
    ASSERT_TRUE(UndoButton()->ActiveSelf());
    log.clear();

    hints->StartHints();
    EXPECT_EQ(Count("StartHints"), 1);
    ASSERT_FALSE(AnalyticsWrapper::sent.empty());
    EXPECT_EQ(AnalyticsWrapper::sent.back().name, "hint_used");
    EXPECT_EQ(AnalyticsWrapper::sent.back().args, std::vector<std::string>{"Level_002"});
    // Each slide back ends before the next starts.
    std::vector<int> counts;
    // The undo count is sampled once per frame and stored only when it changes. Three own moves
    // should leave 3, 2, 1, 0; two undos within one frame would show up as a gap in that list.
    while (hints->state != HintMoves::STATE_WAIT_FOR_USER && counts.size() < 2000) {
        int moving = 0;
        for (SlideObject* o : {sheep, crate}) moving += o->state == SlideObject::STATE_MOVE;
        EXPECT_LE(moving, 1);
        if (counts.empty() || counts.back() != UndoCount()) counts.push_back(UndoCount());
        Frames(1);
    }
    EXPECT_EQ(counts, (std::vector<int>{3, 2, 1, 0})) << "one undo at a time";
    EXPECT_EQ(sheep->transform()->Position(), sheep_start);
    EXPECT_EQ(crate->transform()->Position(), crate_start);
    EXPECT_EQ(MovesLeft(), budget) << "the undone moves are given back";
    EXPECT_FALSE(UndoButton()->ActiveSelf()) << "nothing left to undo";
    EXPECT_EQ(Count("New Hint"), 1);
    EXPECT_EQ(Count("AddHintGUI"), 1);
    EXPECT_EQ(hints->current_slide_object, sheep);
    EXPECT_EQ(hints->current_direction, Vec3(0, 0, 1));
    ASSERT_TRUE(ArrowShown());
    Vec3 arrow = hints->hint_gui->transform.Position();
    EXPECT_FLOAT_EQ(arrow.x, sheep_start.x);
    EXPECT_FLOAT_EQ(arrow.z, sheep_start.z);
    EXPECT_GT(arrow.y, 2.0f) << "the arrow keeps its own height";
    // The shown direction is (0, 0, 1), so the arrow's right axis has to be the opposite, (0, 0,
    // -1).
    Vec3 right = hints->hint_gui->transform.Right();
    EXPECT_NEAR(right.x, 0, 1e-5);
    EXPECT_NEAR(right.z, -1, 1e-5) << "the artwork points along the negative right axis";
}

TEST_F(HintMovesTest, OnlyTheShownMoveIsAcceptedWhileTheArrowIsUp) {
    hints->StartHints();
    ASSERT_TRUE(WaitForArrow());
    const int left = MovesLeft();
    Vec3 sheep_at = sheep->transform()->Position(), crate_at = crate->transform()->Position();
    // The arrow asks for the sheep going up. The first pair has the wrong object, the other two
    // the right object in a wrong direction, so both halves of the match are covered.
    for (auto [object, dir] : {std::pair{"Crate", "right"}, std::pair{"Sheep", "right"}, std::pair{"Sheep", "down"}}) {
        auto r = Swipe(object, dir);
        EXPECT_FALSE(r["moved"].get<bool>()) << object << " " << dir;
    }
    EXPECT_EQ(MovesLeft(), left) << "refused swipes cost nothing";
    EXPECT_EQ(sheep->transform()->Position(), sheep_at);
    EXPECT_EQ(crate->transform()->Position(), crate_at);
    EXPECT_EQ(hints->hint_step, 0);
    EXPECT_EQ(hints->state, HintMoves::STATE_WAIT_FOR_USER);

    PlayShownStep();
    EXPECT_EQ(hints->hint_step, 1);
    EXPECT_EQ(UndoCount(), 0) << "hinted moves are not on the undo stack";
    EXPECT_EQ(MovesLeft(), left - 1);
    ASSERT_TRUE(WaitForArrow());
    EXPECT_EQ(hints->current_slide_object, crate) << "the next step's object";
}

TEST_F(HintMovesTest, SwitchingOffAndOnContinuesWithTheNextUnplayedStep) {
    hints->StartHints();
    PlayShownStep();
    Frames(5);
    log.clear();
    // Hints are still on, so this call switches them off.
    hints->StartHints();
    EXPECT_EQ(hints->state, HintMoves::STATE_DISABLED);
    EXPECT_EQ(Count("StoptHints"), 1);
    EXPECT_EQ(hints->hint_gui, nullptr) << "the arrow is removed";
    EXPECT_EQ(hints->hint_step, 1) << "the step is kept";

    // With the hints off, a move outside the solution is accepted again and goes on the undo
    // stack, unlike the hinted step before it.
    ASSERT_TRUE(Swipe("Sheep", "down")["moved"].get<bool>()) << "an own move, off the solution";
    ASSERT_EQ(UndoCount(), 1);
    // The rewind takes back only the one own move. The hinted step isn't on the stack and stays
    // played, so the board again fits step 1 and the solution can go on from there.
    hints->StartHints();
    ASSERT_TRUE(WaitForArrow());
    EXPECT_EQ(UndoCount(), 0) << "the own move was taken back";
    EXPECT_EQ(hints->hint_step, 1);
    EXPECT_EQ(hints->current_slide_object, crate);
    EXPECT_EQ(hints->current_direction, Vec3(1, 0, 0));
    EXPECT_EQ(Count("AddHintGUI"), 1) << "a new arrow after the old one was removed";
}

TEST_F(HintMovesTest, AStepWithoutItsObjectShowsNoArrowAndSaysSoOnce) {
    // A step finds its object by the position stored for it, so a position where nothing stands
    // makes the search fail.
    hints->moves_data->objects_pos[0] = {5, 1, 5};  // no object stands there
    log.clear();
    hints->StartHints();
    Frames(10);
    EXPECT_EQ(Count("HintMoves(): Slide Object Not Found"), 1) << "the search repeats each frame, the log line does not";
    EXPECT_EQ(Count("New Hint"), 1);
    // Switched off and on again, the same step is searched and reported afresh.
    hints->StartHints();
    hints->StartHints();
    Frames(10);
    // The log isn't cleared between the runs, so 2 means one line for each time the hints were on.
    EXPECT_EQ(Count("HintMoves(): Slide Object Not Found"), 2);
    EXPECT_EQ(hints->state, HintMoves::STATE_HINT);
    EXPECT_EQ(hints->hint_gui, nullptr);
    EXPECT_EQ(hints->current_slide_object, nullptr);
    // Play goes on as usual meanwhile, but only the hinted move would count.
    EXPECT_FALSE(Swipe("Sheep", "up")["moved"].get<bool>());
}

TEST_F(HintMovesTest, AfterTheLastStepHintsStayOnWithoutAnArrow) {
    // Positions and directions are parallel lists and are cut to the same length, which makes step
    // 0 the last one.
    hints->moves_data->objects_pos.resize(1);
    hints->moves_data->directions.resize(1);
    hints->StartHints();
    PlayShownStep();
    Frames(30);
    EXPECT_EQ(hints->state, HintMoves::STATE_HINT);
    EXPECT_FALSE(ArrowShown());
    // The step now equals the length of the lists, one past the last entry, and no further step is
    // looked up.
    EXPECT_EQ(hints->hint_step, 1);
}

TEST_F(HintMovesTest, RecordingKeepsThePlayedMovesAsASolution) {
    // Recording has to be on before the swipe, since the moves are noted as they are played.
    hints->is_recording = true;
    ASSERT_TRUE(Swipe("Sheep", "up")["moved"].get<bool>());
    board::ScriptableMovesData d = hints->Recording("Hints_Test");
    ASSERT_GE(d.StepCount(), 1);
    EXPECT_EQ(d.objects_pos[0], Vec3(3, 1, 3)) << "where the object stood before the move";
    // The stored direction is flat: the board's z becomes the second component, so up, (0, 0, 1),
    // is kept as (0, 1).
    EXPECT_EQ(d.directions[0], platform::Vec2(0, 1));
}

}  // namespace
