/*
 * Runs the generator on three small setups and hands each candidate's level to LevelBuilder, so
 * the optimum is reached twice by separate routes and must agree. A second test calls RandomBoard
 * directly and needs no content folder to be set first.
 */
#include <gtest/gtest.h>

#include "platform/content/Resources.h"
#include "tools/LevelBoard.h"
#include "tools/LevelBuilder.h"
#include "tools/LevelGenerator.h"
#include "tools/LevelSolver.h"

namespace {

// The backward search's distance of the chosen start is what a forward
// search from that start finds, and the written level builds.
TEST(LevelGenerator, CandidatesAgreeWithTheSolver) {
    platform::Resources::SetRoot(SLIDEHAUL_CONTENT_DIR);
    struct Case {
        int width, height, objects, long_objects;
        bool bonus;
    };
    const Case cases[] = {{4, 4, 2, 0, false}, {5, 4, 1, 1, false}, {4, 4, 2, 0, true}};
    for (const Case& c : cases) {
        tools::GenerateOptions o;
        o.width = c.width;
        o.height = c.height;
        o.objects = c.objects;
        o.long_objects = c.long_objects;
        o.bonus = c.bonus;
        o.boards = 6;
        o.keep = 3;
        o.name = c.bonus ? "Bonus_Test" : "Level_901";
        std::vector<tools::Candidate> found = tools::LevelGenerator::Generate(o);
        ASSERT_FALSE(found.empty()) << c.width << "x" << c.height;
        for (size_t i = 0; i < found.size(); ++i) {
            // Candidates come longest optimum first; equal optima may stand next to each other.
            if (i > 0) { EXPECT_GE(found[i - 1].optimum, found[i].optimum); }
            tools::BuiltLevel built;
            std::string error;
            ASSERT_TRUE(tools::LevelBuilder::Build(found[i].level, built, error)) << error;
            EXPECT_EQ(built.optimum, found[i].optimum);
            // Dead first moves are counted among the first moves, so the two may be equal but
            // never the other way round.
            EXPECT_LE(found[i].dead_first_moves, found[i].first_moves);
            // The built level carries its solution with one entry per swipe, so its length is the
            // optimum itself.
            EXPECT_EQ(built.level.solution.size(), static_cast<size_t>(built.optimum));
        }
    }
}

TEST(LevelGenerator, SameSeedSameBoard) {
    tools::GenerateOptions o;
    board::LevelDesc a = tools::LevelGenerator::RandomBoard(o, 7), b = tools::LevelGenerator::RandomBoard(o, 7);
    ASSERT_EQ(a.cells.size(), b.cells.size());
    // The sizes were asserted equal, so one index serves both boards.
    for (size_t i = 0; i < a.cells.size(); ++i) {
        EXPECT_EQ(a.cells[i].kind, b.cells[i].kind);
        EXPECT_EQ(a.cells[i].walls, b.cells[i].walls);
    }
}

}  // namespace
