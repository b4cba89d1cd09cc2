/*
 * Plays small levels frame by frame and follows the truck platform from play, through leaving and
 * coins, to completion. Swipes slide pieces onto goal cells; once the pieces are aboard, the
 * platform advances by timers and, where there is an animator, by the truck's animation. Tests run
 * one frame before the first swipe so that the platform has set itself up. A separate test at the
 * end covers which truck body is shown for a saved name.
 */
#include <gtest/gtest.h>

#include "tests/board/LevelHarness.h"

using namespace board_test;

namespace {

class TruckPlatformTest : public LevelHarness {
protected:
    void SetUp() override {
        // The base set-up comes first so that the frame time set after it stands.
        LevelHarness::SetUp();
        dt = 0.125f;  // exact in binary: timer thresholds fall on known frames
    }
    // Two rows with two floor and two goal cells each. Piece i is a single cell at the left end of
    // row i, so a swipe to the right takes it onto the goals. With two rows there is room for at
    // most two pieces.
    Level MakeGoalLevel(bool animator, int pieces = 2) {
        std::vector<std::pair<std::string, std::vector<Vec2>>> defs;
        std::vector<Vec2> pivots;
        for (int i = 0; i < pieces; ++i) {
            defs.push_back({"P" + std::to_string(i), {{0, 0}}});
            pivots.push_back(CellPos(0, i, 2));
        }
        Level L = MakeLevel({"..GG", "..GG"}, {}, defs, pivots, 2, animator);
        // Set before the first frame, which is when the goal cells are turned into tiles.
        L.truck->platform_tile.path = "Templates/Pieces/PlatformTile";
        return L;
    }
    // Seconds of frames until the platform leaves the state.
    float WaitWhile(const Level& L, int state) {
        float t = 0;
        for (int i = 0; i < 100 && L.truck->state == state; ++i) {
            Frames(1);
            t += dt;
        }
        return t;
    }
};

TEST_F(TruckPlatformTest, GoalCellsBecomeTiles) {
    Level L = MakeGoalLevel(false);
    Frames(1);
    EXPECT_EQ(L.truck->goal_cells.size(), 4u);
    EXPECT_EQ(L.truck->platform_cont->ChildCount(), 4);
    for (CellObject* cell : L.truck->goal_cells) {
        EXPECT_FALSE(cell->game_object->ActiveSelf());
        EXPECT_EQ(L.map->GetCellTypeAtPos(cell->GetCellPos()), CellObject::TYPE_GOAL) << "hidden cells keep answering";
    }
    Vec3 first = L.truck->platform_cont->GetChild(0)->Position();
    EXPECT_FLOAT_EQ(first.x, 5.0f);
    EXPECT_FLOAT_EQ(first.z, 3.0f);
    // Two, although there are four goal cells.
    EXPECT_EQ(L.truck->goal_number, 2);
}

TEST_F(TruckPlatformTest, EndingWithoutAnimationController) {
    Level L = MakeGoalLevel(false);
    Frames(1);
    EXPECT_EQ(L.truck->state, TruckPlatform::STATE_PLAY) << "no truck to wait for";
    Swipe(L.pieces[0], {120, 0});
    // One of the two pieces is aboard, which is not yet a full truck.
    EXPECT_EQ(L.truck->state, TruckPlatform::STATE_PLAY);
    EXPECT_TRUE(L.pieces[0]->on_truck);
    Swipe(L.pieces[1], {120, 0});
    EXPECT_EQ(Count("Truck Full"), 1);
    ASSERT_EQ(L.truck->state, TruckPlatform::STATE_OUT);
    EXPECT_EQ(L.pieces[1]->transform()->Parent(), L.truck->platform_cont) << "loaded pieces ride on the truck";
    // The landing frame may already count towards the second: measure from the timer.
    float waited = L.truck->out_timer + WaitWhile(L, TruckPlatform::STATE_OUT);
    // Time runs in steps of 0.125 s and the limit must be passed, not just reached: at 1.0 the
    // truck still waits, at 1.125 it goes on. The two bounds leave room for that one step.
    EXPECT_GT(waited, 1.0f);
    EXPECT_LE(waited, 1.0f + dt);
    EXPECT_EQ(L.truck->state, TruckPlatform::STATE_COLLECT_COINS);
    EXPECT_EQ(Preferences::GetInt("total_coins"), 10) << "five coins for each loaded piece";
    // With no animation to wait for, the remaining states take one frame apiece.
    Frames(1);
    EXPECT_EQ(L.truck->state, TruckPlatform::STATE_ROUND_DONE);
    Frames(1);
    EXPECT_EQ(L.truck->state, TruckPlatform::STATE_COMPLETED);
    EXPECT_EQ(Count("Completed"), 1);
    EXPECT_EQ(L.manager->state, levelflow::GameManager::STATE_COMPLETED);
    EXPECT_TRUE(L.screen->game_object->ActiveSelf());
    EXPECT_EQ(Preferences::GetInt("current_level"), 2);
    EXPECT_TRUE(Engine::FindObjectsOfType<SlideObject>().empty()) << "the truck took the pieces away";
    // Another 2.5 s in the final state must not report the completion a second time.
    Frames(20);
    EXPECT_EQ(Count("Completed"), 1);
}

TEST_F(TruckPlatformTest, EndingWithAnimationController) {
    Level L = MakeGoalLevel(true);
    Frames(1);
    EXPECT_EQ(L.truck->state, TruckPlatform::STATE_IN);
    // Bounded, so an arrival that never ends fails the ASSERT below.
    for (int i = 0; i < 20 && L.truck->state == TruckPlatform::STATE_IN; ++i) Frames(1);
    ASSERT_EQ(L.truck->state, TruckPlatform::STATE_PLAY);
    EXPECT_EQ(L.truck_animator->CurrentStateName(), "truck_idle");
    Swipe(L.pieces[0], {120, 0});
    Swipe(L.pieces[1], {120, 0});
    ASSERT_EQ(L.truck->state, TruckPlatform::STATE_OUT);
    // The length of this wait is checked in the test without an animator, so the result is dropped
    // here.
    WaitWhile(L, TruckPlatform::STATE_OUT);
    ASSERT_EQ(L.truck->state, TruckPlatform::STATE_COLLECT_COINS);
    float waited = WaitWhile(L, TruckPlatform::STATE_COLLECT_COINS);
    // The same rule as for the one-second wait: at 0.5 the state holds, at 0.625 it ends.
    EXPECT_GT(waited, 0.5f) << "the truck leaves 0.5 s after the coins";
    EXPECT_LE(waited, 0.5f + dt);
    EXPECT_EQ(L.truck->state, TruckPlatform::STATE_ROUND_DONE);
    // This frame starts the leaving animation. The state stays at round done until the animator
    // has reached "truck_empty", so completion cannot overtake the truck.
    Frames(1);
    EXPECT_EQ(L.truck_animator->CurrentStateName(), "truck_out");
    EXPECT_EQ(L.truck->state, TruckPlatform::STATE_ROUND_DONE) << "waits for the truck to be gone";
    for (int i = 0; i < 20 && L.truck->state == TruckPlatform::STATE_ROUND_DONE; ++i) Frames(1);
    EXPECT_EQ(L.truck_animator->CurrentStateName(), "truck_empty");
    EXPECT_EQ(L.truck->state, TruckPlatform::STATE_COMPLETED);
    EXPECT_EQ(Count("Completed"), 1);
}

TEST_F(TruckPlatformTest, PieceHalfOnThePlatformIsNotCounted) {
    // Cells are 2 units apart, so the offsets 0 and 2 make Long two cells wide, in columns 0 and
    // 1. A swipe to the right brings it to columns 2 and 3, of which just column 3 is a goal.
    Level L = MakeLevel({"...G"}, {}, {{"Long", {{0, 0}, {2, 0}}}, {"Other", {{0, 0}}}}, {CellPos(0, 0, 1), CellPos(0, 0, 1)}, 3, false);
    // Only the long piece stays on the board; the other sits on a cell that is not there.
    L.pieces[1]->game_object->transform.local_position = {41, 1, 41};
    Frames(1);
    Swipe(L.pieces[0], {120, 0});
    EXPECT_FALSE(L.pieces[0]->on_truck);
    EXPECT_TRUE(L.truck->on_objects->empty());
}

TEST_F(TruckPlatformTest, CountedOnceHoweverOftenItMovesOnThePlatform) {
    Level L = MakeLevel({"..GG", "..GG"}, {}, {{"A", {{0, 0}}}, {"B", {{0, 0}}}}, {CellPos(0, 0, 2), CellPos(0, 1, 2)}, 9, false);
    Frames(1);
    // A slides right onto the goals, and the two vertical swipes keep it in a goal column. B stays
    // on the floor, so the truck is not full and the state must remain play.
    Swipe(L.pieces[0], {120, 0});
    Swipe(L.pieces[0], {0, -120});
    Swipe(L.pieces[0], {0, 120});
    EXPECT_EQ(L.truck->on_objects->size(), 1u);
    EXPECT_EQ(L.truck->state, TruckPlatform::STATE_PLAY);
}

TEST_F(TruckPlatformTest, LevelWithoutPiecesNeverCompletes) {
    Level L = MakeLevel({"..GG"}, {}, {}, {}, 3, false);
    Frames(40);
    // Without pieces the list is never created, which differs from an empty list: code that reads
    // it must first test that it is there.
    EXPECT_FALSE(L.truck->on_objects.has_value());
    EXPECT_EQ(L.truck->state, TruckPlatform::STATE_PLAY);
    // Called directly, because no landing piece would trigger it. None loaded out of none must not
    // count as full.
    L.truck->CheckIfFull();
    EXPECT_EQ(L.truck->state, TruckPlatform::STATE_PLAY);
}

TEST_F(TruckPlatformTest, UndoIsRefusedOutsidePlay) {
    // With a single piece the first swipe already fills the truck and ends play.
    Level L = MakeGoalLevel(false, 1);
    Frames(1);
    Swipe(L.pieces[0], {120, 0});
    ASSERT_EQ(L.truck->state, TruckPlatform::STATE_OUT);
    int before = L.truck->undo_system->GetUndoMovesCount();
    // The request goes through the screen, as a player's would; the unchanged move count and the
    // piece still aboard show that it had no effect.
    L.screen->Undo();
    Frames(1);
    EXPECT_EQ(L.truck->undo_system->GetUndoMovesCount(), before);
    EXPECT_TRUE(L.pieces[0]->on_truck);
}

}  // namespace

TEST(TruckBodies, ASavedNameThatNoBodyHasShowsTheDefaultTruck) {
    platform::Engine::Reset();
    std::vector<platform::GameObject*> bodies;
    for (const char* name : {"truck_01", "truck_03", "truck_07"}) bodies.push_back(platform::Engine::CreateObject(name));
    struct Case {
        const char* saved;
        const char* shown;
    };
    // The same bodies serve all three cases, so the body shown before must be hidden again:
    // truck_07 goes when truck_03 comes. The default is second in the list, so falling back to the
    // first body would fail.
    for (const Case& c : {Case{"truck_07", "truck_07"}, Case{"", "truck_03"}, Case{"truck_99", "truck_03"}}) {
        board::TruckPlatform::ShowTruckBody(c.saved, bodies);
        for (platform::GameObject* body : bodies)
            EXPECT_EQ(body->ActiveSelf(), body->name == c.shown) << "saved \"" << c.saved << "\", " << body->name;
    }
    // The engine's objects are shared by the whole program; clearing them keeps the bodies out of
    // later tests.
    platform::Engine::Reset();
}
