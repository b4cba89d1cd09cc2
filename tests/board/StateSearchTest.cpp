/*
 * Holds the best-first search to a plain breadth-first one on shipped levels, and to known
 * outcomes on small hand-made boards. A level text becomes a LevelDesc, SlideGrid loads it and
 * supplies the start state, the slides and the solved test, and the search works on those states.
 * Solutions are replayed move by move on the grid instead of being taken on trust. Further tests
 * cover levels the grid must refuse and the move budget worked out from an optimum.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <unordered_set>

#include "board/BoardSolver.h"
#include "board/LevelText.h"
#include "board/SlideGrid.h"
#include "board/StateSearch.h"

namespace {

using board::SlideGrid;
using Search = board::StateSearch<SlideGrid>;

// Wraps bare board rows in the smallest valid level text; object lines, if given, must end in a
// newline because "board" follows directly. A failure is recorded but does not stop the test,
// since a gtest ASSERT cannot be used in a function that returns a value.
board::LevelDesc Parse(const std::string& board_text, const std::string& objects = "") {
    board::LevelDesc level;
    std::string error;
    EXPECT_TRUE(board::LevelText::Parse("name Level_900\n" + objects + "board\n" + board_text + "\nend\n", level, error)) << error;
    return level;
}

// The plainest search there is, to hold the best-first one to.
int BreadthFirstOptimum(SlideGrid& grid) {
    // States go in by their canonical form, so arrangements the grid treats as equal are visited
    // once. The start is marked here, before the loop, so that no slide can queue it again.
    std::unordered_set<SlideGrid::State> seen{grid.Canonical(grid.Start())};
    std::deque<std::pair<SlideGrid::State, int>> open{{grid.Canonical(grid.Start()), 0}};
    while (!open.empty()) {
        // Copies the entry out, because pop_front destroys it.
        auto [s, depth] = open.front();
        open.pop_front();
        // The queue runs in order of depth, so the first solved state taken from it has the fewest
        // moves.
        if (grid.Solved(s)) return depth;
        for (int p = 0; p < static_cast<int>(grid.Pieces().size()); ++p)
            for (int d = 0; d < 4; ++d) {
                // A blocked slide needs no test of its own: a piece that stays put gives a state
                // already in seen.
                SlideGrid::State t = grid.Canonical(SlideGrid::Set(s, p, grid.Slide(s, p, d)));
                if (seen.insert(t).second) open.push_back({t, depth + 1});
            }
    }
    // The queue ran dry without a solved state.
    return -1;
}

// Every shipped text form is solved, its moves replay to a full truck;
// every sixth (in name order, the areas' early and late boards alike) is
// held to the plain breadth-first optimum as well.
TEST(StateSearch, FindsTheBreadthFirstOptimumOfShippedTextForms) {
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(std::string(SLIDEHAUL_CONTENT_DIR) + "/Levels"))
        if (e.path().extension() == ".txt") files.push_back(e.path());
    // A directory is listed in no fixed order; sorting makes the same levels fall on every sixth
    // place in each run.
    std::sort(files.begin(), files.end());
    int levels = 0, compared = 0;
    for (const std::filesystem::path& file : files) {
        board::LevelDesc level;
        std::string error;
        ASSERT_TRUE(board::LevelText::ReadFile(file.string(), level, error)) << error;
        SlideGrid grid;
        ASSERT_TRUE(grid.Load(level, error)) << error;
        Search search(grid, grid.Start(), 4'000'000);
        ASSERT_EQ(search.Run(), Search::SOLVED) << level.name;
        std::vector<board::SearchMove> moves = search.Solution();
        if (levels % 6 == 0) {
            EXPECT_EQ(static_cast<int>(moves.size()), BreadthFirstOptimum(grid)) << level.name;
            ++compared;
        }
        // The moves, played on the real arrangement, fill the truck.
        SlideGrid::State s = grid.Start();
        for (const board::SearchMove& m : moves) {
            // The search may work on canonical states, but its moves must name pieces as they
            // really stand. This catches a move given to the wrong piece before it is played.
            ASSERT_EQ(SlideGrid::Get(s, m.piece), m.pivot) << level.name;
            s = SlideGrid::Set(s, m.piece, grid.Slide(s, m.piece, m.dir));
        }
        EXPECT_TRUE(grid.Solved(s)) << level.name;
        ++levels;
    }
    // A missing or thinned-out content folder would otherwise pass with little checked. With 61
    // levels, places 0, 6, ... 60 give 11 comparisons, so the next bound is met as well.
    EXPECT_GT(levels, 60);
    EXPECT_GE(compared, 10);
}

TEST(StateSearch, SlicesGiveTheSameAnswerAsOneRun) {
    board::LevelDesc level;
    std::string error;
    ASSERT_TRUE(board::LevelText::ReadFile(std::string(SLIDEHAUL_CONTENT_DIR) + "/Levels/Level_070.txt", level, error)) << error;
    SlideGrid a, b;
    ASSERT_TRUE(a.Load(level, error) && b.Load(level, error)) << error;
    Search whole(a, a.Start(), 4'000'000), sliced(b, b.Start(), 4'000'000);
    whole.Run();
    // Counts the calls that returned with work left; the call that finishes is not among them.
    int slices = 0;
    while (sliced.Step(7) == Search::RUNNING) ++slices;
    EXPECT_GT(slices, 10);
    EXPECT_EQ(sliced.GetStatus(), Search::SOLVED);
    EXPECT_EQ(sliced.Solution().size(), whole.Solution().size());
    // An equal number of states shows that stopping and resuming neither repeats nor skips work.
    EXPECT_EQ(sliced.States(), whole.States());
}

TEST(StateSearch, EndsUnsolvableOrAtItsLimit) {
    struct Case {
        const char* what;
        const char* board;
        size_t limit;
        Search::Status status;
    };
    // The limits matter to the outcome: the two unsolvable boards have room to finish their
    // search, the solved one needs no move and so fits a limit of 1, and the last is cut off at
    // 20.
    const Case cases[] = {
        // A box walled off from every goal is never expanded.
        {"no goal reachable", ".A .e g\n.  .e g", 1000, Search::UNSOLVABLE},
        // Each can reach a goal alone, but the only stop is the other box.
        {"every state tried", ".A _ . . g\n.B . . . _", 100000, Search::UNSOLVABLE},
        {"already solved", "gA g", 1, Search::SOLVED},
        {"limit reached", ". . . . . .\n.A . .B . .C g\n. . . . . g\n.D . . . . g", 20, Search::EXHAUSTED},
    };
    for (const Case& c : cases) {
        board::LevelDesc level = Parse(c.board);
        SlideGrid grid;
        std::string error;
        ASSERT_TRUE(grid.Load(level, error)) << c.what << ": " << error;
        Search search(grid, grid.Start(), c.limit);
        EXPECT_EQ(search.Run(), c.status) << c.what;
    }
}

TEST(SlideGrid, RefusesBoardsItCannotSearch) {
    // One good level is copied and spoilt in a single way for each refusal. It is loaded itself at
    // the end into the same grid, so a refused load must leave the grid fit for use.
    board::LevelDesc level = Parse(".A .B g");
    SlideGrid grid;
    std::string error;
    board::LevelDesc overlapping = level;
    overlapping.objects[1].cells = overlapping.objects[0].cells;
    EXPECT_FALSE(grid.Load(overlapping, error));
    board::LevelDesc off_board = level;
    // Column 7 lies outside a board three cells wide.
    off_board.objects[0].cells[0] = {7, 0};
    EXPECT_FALSE(grid.Load(off_board, error));
    board::LevelDesc empty = level;
    empty.objects.clear();
    EXPECT_FALSE(grid.Load(empty, error));
    EXPECT_TRUE(grid.Load(level, error)) << error;
}

TEST(BoardSolver, BudgetAndStarsFromTheOptimum) {
    struct Case {
        int optimum, budget, two_stars;
    };
    // Budget 5: three stars in 5 moves, move 6 opens a second tier of 3
    // that runs out after move 9.
    const Case cases[] = {{1, 2, 4}, {4, 5, 9}, {5, 6, 10}, {6, 8, 13}, {12, 14, 22}};
    // In these rows two_stars is the budget, plus one, plus half the budget rounded up. Optimum 6
    // has budget 8, and 8 + 1 + 4 = 13; optimum 4 has budget 5, and 5 + 1 + 3 = 9.
    for (const Case& c : cases) {
        board::MoveBudget b = board::BoardSolver::BudgetFor(c.optimum);
        EXPECT_EQ(b.budget, c.budget) << c.optimum;
        EXPECT_EQ(b.two_stars, c.two_stars) << c.optimum;
    }
}

}  // namespace
