/*
 * Parses a small level from text, solves it and hands the level, the moves and the move budget to
 * WorkshopPlay, then reads the resulting scene and hint asset back through Resources and compares
 * them with what went in. Each step needs the one before, so a failed ASSERT ends the test there.
 */
#include <gtest/gtest.h>

#include "board/BoardSolver.h"
#include "board/LevelText.h"
#include "board/ScriptableMovesData.h"
#include "platform/content/Resources.h"
#include "workshop/WorkshopPlay.h"

namespace {

using workshop::WorkshopPlay;

// A solved board becomes a level scene that counts nothing and a hint
// asset that plays the solver's solution from the pieces' real places.
TEST(WorkshopPlay, MakesAHomeMadeLevelWithTheSolversHints) {
    platform::Resources::SetRoot(SLIDEHAUL_CONTENT_DIR);
    board::LevelDesc level;
    std::string error;
    ASSERT_TRUE(board::LevelText::Parse("name Workshop\nobject B sheep\nboard\n.  .  .B .  .\n.A .  .  .  g\n.  .  .  .  g\nend\n", level, error)) << error;
    board::BoardSolution solution;
    ASSERT_TRUE(board::BoardSolver::Solve(level, solution, error) && solution.solved) << error;
    const board::MoveBudget budget = board::BoardSolver::BudgetFor(solution.optimum);
    ASSERT_TRUE(WorkshopPlay::Prepare(level, solution.moves, budget, error)) << error;

    auto scene = platform::Resources::LoadJson(WorkshopPlay::SCENE_PATH);
    ASSERT_TRUE(scene.has_value());
    bool home_made = false, coins = false;
    // Stays -1 when no TruckPlatform with a gold_move_number is found, and the budget comparison
    // then reports it.
    int gold = -1;
    for (const auto& o : (*scene)["objects"]) {
        for (const auto& c : o.value("components", nlohmann::json::array())) {
            if (c.value("type", "") == "GameManager") home_made = c.value("home_made", false) && c.value("home_scene", "") == WorkshopPlay::HOME_SCENE;
            if (c.value("type", "") == "TruckPlatform") gold = c.value("gold_move_number", -1);
        }
        for (const auto& child : o.value("children", nlohmann::json::array())) coins = coins || child.value("name", "") == "Coins";
    }
    EXPECT_TRUE(home_made);
    EXPECT_FALSE(coins) << "a home-made board has no coin counter to pay into";
    EXPECT_EQ(gold, budget.budget);

    auto hints = board::ScriptableMovesData::Load(board::ScriptableMovesData::ResourcePathFor(WorkshopPlay::SCENE_NAME));
    ASSERT_TRUE(hints.has_value());
    ASSERT_EQ(hints->StepCount(), solution.optimum);
    // The first move's piece stands where the scene puts it.
    const board::ObjectDesc* first = level.Object(solution.moves[0].object);
    // The expected place comes from the piece's first cell, column to x and row to z, at height 1.
    EXPECT_EQ(hints->objects_pos[0], (platform::Vec3{level.WorldX(first->cells[0].col), 1.0f, level.WorldZ(first->cells[0].row)}));

    // Moves that do not solve the board make no level.
    std::vector<board::MoveDesc> short_of_it(solution.moves.begin(), solution.moves.end() - 1);
    board::ScriptableMovesData unused;
    // The list lacks the last move of the solver's answer, so Hints has to refuse it.
    EXPECT_FALSE(WorkshopPlay::Hints(level, short_of_it, unused));
    // Resources outlive this test, so the scene is dropped to keep later tests in the same process
    // from loading it.
    platform::Resources::Drop(WorkshopPlay::SCENE_PATH);
}

}  // namespace
