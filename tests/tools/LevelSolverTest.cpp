/*
 * Checks the solver on boards small enough to work out by hand and on shipped scenes. A text board
 * is turned into a scene document before LevelBoard loads it, while BoardSolver takes the same
 * text without a scene, and both must find the same optimum. The remaining tests cover the
 * canonical form of a state, the memory of swipes and the state limit. The content root has to be
 * set before a board is loaded, which LoadText does for its callers.
 */
#include <gtest/gtest.h>

#include "platform/content/Resources.h"
#include "tools/LevelBoard.h"
#include "tools/LevelSolver.h"
#include "board/BoardSolver.h"
#include "board/LevelText.h"
#include "board/SceneWriter.h"

namespace {

using tools::LevelBoard;
using tools::LevelSolver;

// Parses the text, writes it as a scene document in memory and loads that. False means that
// parsing or loading failed, with `error` passed to whichever step was running.
bool LoadText(LevelBoard& board, const std::string& text, std::string& error) {
    platform::Resources::SetRoot(SLIDEHAUL_CONTENT_DIR);
    board::LevelDesc level;
    if (!board::LevelText::Parse(text, level, error)) return false;
    return board.LoadDocument(board::SceneWriter::Scene(level, 1), board::SceneWriter::ScenePath(level), error);
}

TEST(LevelSolver, OptimaOfSmallBoards) {
    struct Case {
        const char* what;
        const char* board;
        int optimum;   // -1: unsolvable
    };
    // Rows are separated by a newline, and each swipe moves one piece. In "a box stops against
    // another", B goes down to the lower row and right onto its goal, then A has a free run right:
    // three swipes. In the last case the wall stops the crate's front cell in column 2, so the
    // crate rests on columns 1 and 2 and never reaches the goals in 3 and 4.
    const Case cases[] = {
        {"one slide onto the goal", ".A . g", 1},
        {"a wall on the far side of a cell stops the run", ".A .e g", -1},
        {"a wall on the near side of a cell stops the run", ".A .w g", -1},
        {"walls along the run do not stop it", ".A .n .s g", 1},
        {"a corner blocks both of its edges", "g _\n.Ane .", -1},
        {"a corner lets the other edges pass", ".A .ne g\n. . g", 2},
        {"a hole ends the run before it", ".A _ g", -1},
        {"go round a hole", ".A _ g\n. . g", 2},
        {"the front box goes first", ".A .B g g", 2},
        {"a box stops against another", ".A . .B g\n_ _ . g", 3},
        {"already solved", "gA g", 0},
        {"a crate travels as far as its shortest marker run", "object A crate\nboard\n.A .A . g g", 1},
        {"a wall between two cells of a crate stops it a step early", "object A crate\nboard\n.A .A . .e g g", -1},
    };
    for (const Case& c : cases) {
        LevelBoard board;
        std::string error;
        // Cases with an object line bring their own "board" line, since objects are declared
        // before it; the others get one added here.
        std::string text = std::string("name Level_900\n") + (std::string(c.board).find("board") == std::string::npos ? "board\n" : "") + c.board + "\nend\n";
        ASSERT_TRUE(LoadText(board, text, error)) << c.what << ": " << error;
        tools::SolveResult r = LevelSolver::Solve(board);
        // An unsolved result is mapped to -1, so its optimum field is never compared.
        EXPECT_EQ(r.solved ? r.optimum : -1, c.optimum) << c.what;
        // The plain board, without the scene, gives the same answer.
        board::LevelDesc level;
        board::BoardSolution plain;
        ASSERT_TRUE(board::LevelText::Parse(text, level, error) && board::BoardSolver::Solve(level, plain, error)) << c.what << ": " << error;
        EXPECT_EQ(plain.solved ? plain.optimum : -1, c.optimum) << c.what << " (plain board)";
        // The optimum alone could be right with wrong moves, so the moves are played from the
        // start and must end in a solved state. For the board solved at the start, the list has
        // nothing to play.
        if (r.solved) {
            LevelBoard::State end = 0;
            ASSERT_TRUE(LevelSolver::Replay(board, r.moves, end, error)) << c.what << ": " << error;
            EXPECT_TRUE(board.Solved(end)) << c.what;
        }
    }
}

TEST(LevelSolver, EqualPiecesCountAsOneState) {
    LevelBoard board;
    std::string error;
    ASSERT_TRUE(LoadText(board, "name Level_900\nboard\n.A .B .\n.  .  .\ng  g  _\nend\n", error)) << error;
    LevelBoard::State s = board.Start();
    // Exchanges the entries of pieces 0 and 1. Both Get calls read the untouched `s`; reading the
    // second from the half-changed state would put the same position in both entries.
    LevelBoard::State swapped = LevelBoard::Set(LevelBoard::Set(s, 0, LevelBoard::Get(s, 1)), 1, LevelBoard::Get(s, 0));
    EXPECT_EQ(board.Canonical(s), board.Canonical(swapped));
    // A sheep slides and lands like a box of its shape, so they exchange too;
    // pieces of other shapes never do.
    ASSERT_TRUE(LoadText(board, "name Level_900\nobject B sheep\nobject C crate\nboard\n.A .B .\n.C .  .\n.C g  g\nend\n", error)) << error;
    // The start is taken again because the board now holds other pieces.
    s = board.Start();
    swapped = LevelBoard::Set(LevelBoard::Set(s, 0, LevelBoard::Get(s, 1)), 1, LevelBoard::Get(s, 0));
    EXPECT_EQ(board.Canonical(s), board.Canonical(swapped));
    EXPECT_NE(board.Pieces()[2].shape, board.Pieces()[0].shape);
}

// Remembered swipes must give exactly what the board's walk gives: the
// whole search (states seen, optimum, moves) is the same either way.
TEST(LevelSolver, RememberedSwipesMatchTheBoardWalk) {
    platform::Resources::SetRoot(SLIDEHAUL_CONTENT_DIR);
    for (const char* scene : {"Scenes/Puzzle_levels/Level_005", "Scenes/Puzzle_levels/Level_007", "Scenes/Puzzle_levels/Level_008", "Scenes/Puzzle_levels/Level_020", "Scenes/Puzzle_levels/Level_040"}) {
        // A scene absent from the content folder is skipped, not failed.
        if (!platform::Resources::Exists(scene)) continue;
        // Two separate boards, so nothing the first one remembered can help the second.
        LevelBoard fast, direct;
        std::string error;
        ASSERT_TRUE(fast.LoadScene(scene, error)) << error;
        tools::SolveResult a = LevelSolver::Solve(fast);
        ASSERT_TRUE(direct.LoadScene(scene, error)) << error;
        direct.remember = false;
        tools::SolveResult b = LevelSolver::Solve(direct);
        EXPECT_EQ(a.optimum, b.optimum) << scene;
        EXPECT_EQ(a.states, b.states) << scene;
        ASSERT_EQ(a.moves.size(), b.moves.size()) << scene;
        for (size_t i = 0; i < a.moves.size(); ++i) {
            EXPECT_EQ(a.moves[i].dir, b.moves[i].dir) << scene;
            EXPECT_EQ(a.moves[i].position, b.moves[i].position) << scene;
        }
        // Equal results would prove little if the memory were never used; fewer walks show that it
        // was.
        EXPECT_LT(fast.walks, direct.walks) << scene;
    }
}

TEST(LevelSolver, StateLimitStopsTheSearch) {
    LevelBoard board;
    std::string error;
    platform::Resources::SetRoot(SLIDEHAUL_CONTENT_DIR);
    ASSERT_TRUE(board.LoadScene("Scenes/Puzzle_levels/Level_012", error)) << error;
    // With a limit of 1000 states the search gives up early. `exhausted` tells this apart from a
    // board shown to have no solution, as `solved` is false for both.
    tools::SolveResult r = LevelSolver::Solve(board, board.Start(), 1000);
    EXPECT_FALSE(r.solved);
    EXPECT_TRUE(r.exhausted);
}

}  // namespace
