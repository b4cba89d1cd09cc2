#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "board/LevelText.h"
#include "platform/content/Resources.h"
#include "tools/LevelBoard.h"
#include "tools/LevelImporter.h"
#include "tools/LevelSolver.h"
#include "tools/LevelVerifier.h"
#include "workshop/BoardCheck.h"
#include "workshop/ShareCode.h"
#include "workshop/WorkshopBoard.h"

namespace {

// Every shipped level, read back into its text form, loads into the
// workshop by its rules and gets, from the workshop's own check, the
// optimum that the board's own code proves on the level scene; its share
// code reads back to the same board.
TEST(WorkshopImport, EveryShippedLevelGetsItsProvenOptimum) {
    platform::Resources::SetRoot(SLIDEHAUL_CONTENT_DIR);
    const std::vector<std::string> levels = tools::LevelVerifier::AllLevels(SLIDEHAUL_CONTENT_DIR);
    ASSERT_GE(levels.size(), 75u);
    for (const std::string& scene : levels) {
        tools::LevelBoard scene_board;
        std::string error;
        ASSERT_TRUE(scene_board.LoadScene(scene, error)) << error;
        const tools::SolveResult proven = tools::LevelSolver::Solve(scene_board);
        ASSERT_TRUE(proven.solved) << scene;

        board::LevelDesc level, text;
        ASSERT_TRUE(tools::LevelImporter::Import(scene, SLIDEHAUL_CONTENT_DIR, level, error)) << scene << ": " << error;
        ASSERT_TRUE(board::LevelText::Parse(board::LevelText::Format(level), text, error)) << scene << ": " << error;
        workshop::WorkshopBoard bench;
        ASSERT_TRUE(bench.Load(text, error)) << scene << ": " << error;

        workshop::BoardCheck check;
        check.Start(bench.Level(), bench.Revision());
        while (check.state == workshop::BoardCheck::STATE_CHECKING) {
            check.Poll();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        EXPECT_EQ(check.state, workshop::BoardCheck::STATE_SOLVED) << scene;
        EXPECT_EQ(check.optimum, proven.optimum) << scene;
        EXPECT_EQ(check.budget.budget, proven.optimum + board::BoardSolver::Margin(proven.optimum)) << scene;

        board::LevelDesc decoded;
        ASSERT_EQ(workshop::ShareCode::Decode(workshop::ShareCode::Encode(bench.Level()), decoded), workshop::ShareCode::NONE) << scene;
        decoded.name = bench.Level().name;
        decoded.area = bench.Level().area;
        EXPECT_EQ(board::LevelText::Format(decoded), board::LevelText::Format(bench.Level())) << scene;
    }
}

}  // namespace
