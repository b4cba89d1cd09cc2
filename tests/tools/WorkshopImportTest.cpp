#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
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

std::vector<std::string> ShippedLevels() { return tools::LevelVerifier::AllLevels(SLIDEHAUL_CONTENT_DIR); }

class WorkshopImport : public ::testing::TestWithParam<std::string> {};

// Every shipped level, read back into its text form, loads into the
// workshop by its rules and gets, from the workshop's own check, the
// optimum that the board's own code proves on the level scene; its share
// code reads back to the same board.
TEST_P(WorkshopImport, GetsTheOptimumTheSceneProves) {
    platform::Resources::SetRoot(SLIDEHAUL_CONTENT_DIR);
    const std::string scene = GetParam();
    tools::LevelBoard scene_board;
    std::string error;
    ASSERT_TRUE(scene_board.LoadScene(scene, error)) << error;
    board::LevelDesc level, text;
    ASSERT_TRUE(tools::LevelImporter::Import(scene_board, scene, SLIDEHAUL_CONTENT_DIR, level, error)) << error;
    const tools::SolveResult proven = tools::LevelSolver::Solve(scene_board);
    ASSERT_TRUE(proven.solved);

    ASSERT_TRUE(board::LevelText::Parse(board::LevelText::Format(level), text, error)) << error;
    workshop::WorkshopBoard bench;
    ASSERT_TRUE(bench.Load(text, error)) << error;
    workshop::BoardCheck check;
    check.Start(bench.Level(), bench.Revision());
    while (check.state == workshop::BoardCheck::STATE_CHECKING) {
        check.Poll();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    EXPECT_EQ(check.state, workshop::BoardCheck::STATE_SOLVED);
    EXPECT_EQ(check.optimum, proven.optimum);
    EXPECT_EQ(check.budget.budget, proven.optimum + board::BoardSolver::Margin(proven.optimum));
    // The levels authored from text forms have their budget by the same rule.
    const std::string name = scene.substr(scene.find_last_of('/') + 1);
    if (std::filesystem::exists(std::string(SLIDEHAUL_CONTENT_DIR) + "/Levels/" + name + ".txt")) EXPECT_EQ(scene_board.gold_move_number, check.budget.budget);

    board::LevelDesc decoded;
    ASSERT_EQ(workshop::ShareCode::Decode(workshop::ShareCode::Encode(bench.Level()), decoded), workshop::ShareCode::NONE);
    decoded.name = bench.Level().name;
    decoded.area = bench.Level().area;
    EXPECT_EQ(board::LevelText::Format(decoded), board::LevelText::Format(bench.Level()));
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, WorkshopImport, ::testing::ValuesIn(ShippedLevels()), [](const ::testing::TestParamInfo<std::string>& i) {
    std::string name = i.param.substr(i.param.find_last_of('/') + 1);
    return name;
});

}  // namespace
