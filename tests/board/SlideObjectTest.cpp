/*
 * Plays small levels through the pointer path and checks where pieces stop, what a slide costs and
 * what undo gives back. A press puts a piece in the mouse-down state, a long enough drag or the
 * release starts the slide, and the piece returns to the static state when it lands. A slide that
 * changes the position spends one move and records one undo step; a tap or a bump does neither.
 * Cells are two units apart and rows count from the top, so a marker offset of {0, -2} lies one
 * row lower.
 */
#include <gtest/gtest.h>

#include "tests/board/LevelHarness.h"

using namespace board_test;

namespace {

class SlideObjectTest : public LevelHarness {};

TEST_F(SlideObjectTest, SwipeDirectionRules) {
    struct Case {
        Vec2 drag;
        bool move_pointer;
        const char* trigger;
        int col, row;   // where the centre piece of a 3x3 board ends
    };
    // The longer axis decides, and a tie goes to the vertical one: {50, 50} is up and {-50, -50}
    // is down. The short drags {20, 5} and {0, -12} still slide a piece. Pointer y grows upwards
    // while rows grow downwards, so up from row 1 ends in row 0.
    std::vector<Case> cases = {
        {{120, 0}, true, "right", 2, 1},   {{-120, 0}, true, "left", 0, 1},  {{0, 120}, true, "up", 1, 0},
        {{0, -120}, true, "down", 1, 2},   {{50, 50}, true, "up", 1, 0},     {{-50, -50}, true, "down", 1, 2},
        {{-60, 60}, true, "up", 1, 0},     {{20, 5}, true, "right", 2, 1},   {{0, -12}, true, "down", 1, 2},
    };
    for (const Case& c : cases) {
        ResetWorld();
        // The picker is set again after ResetWorld so that presses reach the piece of the new
        // level.
        Input::SetPicker([this](Vec2) { return target; });
        Level L = MakeLevel({"...", "...", "..."}, {}, {{"P", {{0, 0}}}}, {CellPos(1, 1, 3)}, 5, false);
        Frames(2);
        ASSERT_EQ(L.truck->state, TruckPlatform::STATE_PLAY);
        Swipe(L.pieces[0], c.drag, c.move_pointer);
        EXPECT_EQ(L.pieces[0]->animation_trigger, c.trigger) << c.drag.x << "," << c.drag.y;
        EXPECT_TRUE(LevelMapCont::SamePosition(BoardPos(L.pieces[0]), CellPos(c.col, c.row, 3))) << c.drag.x << "," << c.drag.y;
        EXPECT_EQ(L.counter->moves_left, 4);
    }
}

// The distance counts from the press point, not from the last frame: 25 pixels held for three
// frames do not start a slide, but a further 10 make 35 and do, with the pointer still down.
TEST_F(SlideObjectTest, SmallMoveWaitsForTheRelease) {
    Level L = MakeLevel({"...", "...", "..."}, {}, {{"P", {{0, 0}}}}, {CellPos(1, 1, 3)}, 5, false);
    Frames(2);
    target = L.pieces[0]->game_object;
    Input::FeedPointerDown({540, 960});
    Frames(1);
    Input::FeedPointerMove({565, 960});
    Frames(3);
    EXPECT_EQ(L.pieces[0]->state, SlideObject::STATE_MOUSE_DOWN);
    Input::FeedPointerMove({575, 960});
    Frames(1);
    EXPECT_EQ(L.pieces[0]->state, SlideObject::STATE_MOVE);
}

TEST_F(SlideObjectTest, ATapSlidesNothingAndCostsNothing) {
    // The second wobble is about 7 pixels long, which still counts as a tap, whereas the 12 pixel
    // drag in SwipeDirectionRules is a swipe.
    for (Vec2 wobble : {Vec2{0, 0}, Vec2{4, -6}}) {
        ResetWorld();
        Input::SetPicker([this](Vec2) { return target; });
        Level L = MakeLevel({"...", "...", "..."}, {}, {{"P", {{0, 0}}}}, {CellPos(1, 1, 3)}, 5, false);
        Frames(2);
        Swipe(L.pieces[0], wobble);
        EXPECT_EQ(L.pieces[0]->state, SlideObject::STATE_STATIC);
        EXPECT_TRUE(L.pieces[0]->InDefaultPosition()) << wobble.x << "," << wobble.y;
        EXPECT_EQ(L.counter->moves_left, 5);
        EXPECT_EQ(L.truck->undo_system->GetUndoMovesCount(), 0);
        // The piece takes the next swipe as usual.
        Swipe(L.pieces[0], {0, -120});
        EXPECT_TRUE(LevelMapCont::SamePosition(BoardPos(L.pieces[0]), CellPos(1, 2, 3)));
        EXPECT_EQ(L.counter->moves_left, 4);
    }
}

// SlideTowards starts a slide without the pointer but obeys the same conditions as a press: no
// other piece may be moving and the platform must be in play. A refused call returns false and
// leaves last_touched on the piece that moved last.
TEST_F(SlideObjectTest, KeySlidesGoThroughThePressGates) {
    Level L = MakeLevel({"...", "...", "..."}, {}, {{"P", {{0, 0}}}, {"Q", {{0, 0}}}}, {CellPos(1, 1, 3), CellPos(0, 0, 3)}, 5, false);
    Frames(2);
    ASSERT_TRUE(L.pieces[0]->SlideTowards({1, 0}));
    EXPECT_EQ(SlideObject::last_touched, L.pieces[0]);
    EXPECT_EQ(L.pieces[0]->animation_trigger, "right");
    EXPECT_FALSE(L.pieces[1]->SlideTowards({0, -1})) << "refused while a piece moves";
    // One cell is two units, about 4 frames at 30 units per second, so 30 frames are ample for the
    // slide to land.
    Frames(30);
    EXPECT_TRUE(LevelMapCont::SamePosition(BoardPos(L.pieces[0]), CellPos(2, 1, 3)));
    EXPECT_EQ(L.counter->moves_left, 4);
    EXPECT_EQ(L.truck->undo_system->GetUndoMovesCount(), 1);
    L.truck->state = TruckPlatform::STATE_DONT_MOVE;
    EXPECT_FALSE(L.pieces[1]->SlideTowards({0, -1}));
    EXPECT_EQ(SlideObject::last_touched, L.pieces[0]);
}

// Both swipes are recognised, as the trigger shows, but the piece has nowhere to go. Without a
// change of position there is no move to pay for and none to undo, so the undo button stays
// hidden.
TEST_F(SlideObjectTest, BumpCostsNothing) {
    Level L = MakeLevel({"..."}, {}, {{"P", {{0, 0}}}, {"Q", {{0, 0}}}}, {CellPos(0, 0, 1), CellPos(1, 0, 1)}, 5, false);
    Frames(2);
    Swipe(L.pieces[0], {120, 0});   // against Q
    Swipe(L.pieces[0], {-120, 0});  // against the edge
    EXPECT_EQ(L.pieces[0]->animation_trigger, "left");
    EXPECT_TRUE(LevelMapCont::SamePosition(BoardPos(L.pieces[0]), CellPos(0, 0, 1)));
    EXPECT_EQ(L.counter->moves_left, 5);
    EXPECT_EQ(L.truck->undo_system->GetUndoMovesCount(), 0);
    EXPECT_FALSE(L.undo_button->ActiveSelf());
    EXPECT_FALSE(L.map->GetCellAtPos(CellPos(0, 0, 1))->GetIfCellEmpty()) << "a bump leaves its cells occupied";
}

// The piece moves as one, so the marker with the least room sets the distance. The upper marker
// could run to column 3, but the hole at column 2 of the lower row stops the piece at column 1.
// Both old cells must be freed and both new ones taken.
TEST_F(SlideObjectTest, MultiCellPieceTakesItsShortestRun) {
    // The lower marker meets a hole one column earlier than the upper one.
    Level L = MakeLevel({"....", ".. ."}, {}, {{"Tall", {{0, 0}, {0, -2}}}}, {CellPos(0, 0, 2)}, 5, false);
    Frames(2);
    Swipe(L.pieces[0], {120, 0});
    EXPECT_TRUE(LevelMapCont::SamePosition(BoardPos(L.pieces[0]), CellPos(1, 0, 2)));
    EXPECT_FALSE(L.map->GetCellAtPos(CellPos(1, 0, 2))->GetIfCellEmpty());
    EXPECT_FALSE(L.map->GetCellAtPos(CellPos(1, 1, 2))->GetIfCellEmpty());
    EXPECT_TRUE(L.map->GetCellAtPos(CellPos(0, 0, 2))->GetIfCellEmpty());
    EXPECT_TRUE(L.map->GetCellAtPos(CellPos(0, 1, 2))->GetIfCellEmpty());
}

TEST_F(SlideObjectTest, AnimalIsSlowerAndFacesItsWay) {
    Level L = MakeLevel({".....", "....."}, {}, {{"Sheep", {{0, 0}}}, {"Box", {{0, 0}}}}, {CellPos(0, 0, 2), CellPos(4, 1, 2)}, 9, false);
    GameObject* model = Engine::CreateObject("Model", &L.pieces[0]->game_object->transform);
    L.pieces[0]->sheep_animator = model->AddComponent<Animator>();
    L.pieces[0]->sheep_animator->SetController(AnimatorController::Load("Animations/Animal"));
    Frames(2);
    ASSERT_TRUE(L.pieces[0]->isAlive);
    struct Run {
        SlideObject* piece;
        Vec2 drag;
        int frames;     // eight units at 10 or at 30 units per second, the last step snapping
        float yaw;
    };
    // The order matters: Box has to leave the lower right cell before Sheep can come down into it.
    // Eight units take 8 / 30 s, or 16 frames, for Box and 8 / 10 s, or 48 frames, for Sheep; the
    // snap may save the last one, hence the tolerance of 1. A frames value of 0 skips the timing
    // check.
    for (Run r : {Run{L.pieces[1], {-120, 0}, 15, 0}, Run{L.pieces[0], {120, 0}, 47, 0}, Run{L.pieces[0], {0, -120}, 0, 90}}) {
        target = r.piece->game_object;
        Input::FeedPointerDown({540, 960});
        Frames(1);
        Input::FeedPointerMove(Vec2{540, 960} + r.drag);
        int n = 0;
        do {
            Frames(1);
            ++n;
        } while (r.piece->state == SlideObject::STATE_MOVE && n < 200);
        Input::FeedPointerUp(Vec2{540, 960} + r.drag);
        Frames(1);
        if (r.frames) { EXPECT_NEAR(n, r.frames, 1) << r.piece->game_object->name; }
    }
    // Down turns the animal to 90 degrees (right 0, left 180, up -90).
    EXPECT_NEAR(model->transform.Rotation().EulerAngles().y, 90.0f, 1e-3);
    EXPECT_FALSE(L.pieces[0]->sheep_animator->GetBool("mooving"));
    EXPECT_TRUE(LevelMapCont::SamePosition(BoardPos(L.pieces[0]), CellPos(4, 1, 2)));
    EXPECT_TRUE(LevelMapCont::SamePosition(BoardPos(L.pieces[1]), CellPos(0, 1, 2)));
}

TEST_F(SlideObjectTest, UndoEveryMoveRestoresTheLevel) {
    Level L = MakeLevel({"....", "...G"}, {}, {{"A", {{0, 0}}}, {"B", {{0, 0}}}}, {CellPos(0, 0, 2), CellPos(0, 1, 2)}, 2, false);
    Frames(2);
    Swipe(L.pieces[1], {120, 0});   // B onto the goal
    ASSERT_EQ(L.truck->on_objects->size(), 1u);
    Swipe(L.pieces[0], {0, -120});  // A down: blocked by nothing but the edge below
    Swipe(L.pieces[0], {120, 0});
    Swipe(L.pieces[0], {-120, 0});
    // With a budget of 2 the second tier holds 1 move. Moves 1 and 2 use up the first tier, move 3
    // costs the star and move 4 spends the one left, so the undo below has to cross a tier border.
    EXPECT_EQ(L.counter->stars_count, 2);
    EXPECT_TRUE(L.undo_button->ActiveSelf());
    // The steps come back newest first: A's three slides, then B's. That order keeps the way
    // clear, since B can return to the lower left cell only after A has left it.
    for (int i = 0; i < 4; ++i) {
        L.screen->Undo();
        L.screen->Undo();  // refused while the piece slides back
        for (int f = 0; f < 120 && L.truck->ObjectMoving(); ++f) Frames(1);
    }
    EXPECT_EQ(L.truck->undo_system->GetUndoMovesCount(), 0);
    EXPECT_FALSE(L.truck->undo_system->Undo());
    EXPECT_FALSE(L.undo_button->ActiveSelf());
    for (SlideObject* p : L.pieces) EXPECT_TRUE(p->InDefaultPosition()) << p->game_object->name;
    EXPECT_EQ(L.counter->moves_left, 2);
    EXPECT_EQ(L.counter->stars_count, 3);
    EXPECT_TRUE(L.truck->on_objects->empty()) << "undo took B off the platform";
    EXPECT_FALSE(L.map->GetCellAtPos(CellPos(0, 0, 2))->GetIfCellEmpty());
    EXPECT_TRUE(L.map->GetCellAtPos(CellPos(3, 1, 2))->GetIfCellEmpty());
}

// With an animation controller the truck is still driving in after two frames, so the press never
// starts a slide and the budget of 3 stays whole.
TEST_F(SlideObjectTest, PressesAreRefusedOutsidePlay) {
    Level L = MakeLevel({"..."}, {}, {{"P", {{0, 0}}}}, {CellPos(0, 0, 1)}, 3, true);
    Frames(2);
    ASSERT_EQ(L.truck->state, TruckPlatform::STATE_IN);
    Swipe(L.pieces[0], {120, 0});
    EXPECT_TRUE(L.pieces[0]->InDefaultPosition());
    EXPECT_EQ(L.counter->moves_left, 3);
}

}  // namespace
