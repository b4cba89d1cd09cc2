/*
 * Runs the workshop's solver check on small boards and compares its verdict, shortest solution and
 * move budget. Start takes a board and a revision number, and repeated Poll calls then carry the
 * check from STATE_CHECKING to an answer, with the search on a thread or in slices. A second Start
 * replaces a search still under way.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "board/LevelText.h"
#include "workshop/BoardCheck.h"

namespace {

using workshop::BoardCheck;

// Wraps bare rows into a full text form. It returns a value, so it cannot use ASSERT: a parse
// error is recorded and the test goes on.
board::LevelDesc Parse(const std::string& text) {
    board::LevelDesc level;
    std::string error;
    EXPECT_TRUE(board::LevelText::Parse("name Workshop\nboard\n" + text + "\nend\n", level, error)) << error;
    return level;
}

// Polls as the screen does each frame, until the answer is in.
void WaitForAnswer(BoardCheck& check) {
    // The cap turns a hang into a failed state check in the caller. Without a thread Poll does the
    // searching itself, so sleeping would only waste time.
    for (int i = 0; i < 200000 && check.state == BoardCheck::STATE_CHECKING; ++i) {
        check.Poll();
        if (check.threaded) std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
}

TEST(BoardCheck, AnswersOnAThreadAndInSlices) {
    struct Case {
        const char* what;
        const char* board;
        size_t state_limit;
        int state, optimum;
    };
    const Case cases[] = {
        {"solvable", ".A . g\n. .B g", BoardCheck::STATE_LIMIT, BoardCheck::STATE_SOLVED, 2},
        {"not yet", ".A .e g\n.  .e g", BoardCheck::STATE_LIMIT, BoardCheck::STATE_UNSOLVABLE, -1},
        {"already on the platform", ". gA g", BoardCheck::STATE_LIMIT, BoardCheck::STATE_UNSOLVABLE, -1},
        {"out of its budget", ". . . . . .\n.A . .B . .C g\n. . . . . g\n.D . . . . g", 20, BoardCheck::STATE_TOO_HARD, -1},
    };
    for (bool threaded : {true, false})
        for (const Case& c : cases) {
            BoardCheck check;
            check.threaded = threaded;
            check.state_limit = c.state_limit;
            check.Start(Parse(c.board), 7);
            // Holds on a thread too, however fast it is, as long as answers enter state through
            // Poll alone.
            EXPECT_EQ(check.state, BoardCheck::STATE_CHECKING);
            WaitForAnswer(check);
            EXPECT_EQ(check.state, c.state) << c.what << (threaded ? " (thread)" : " (slices)");
            EXPECT_EQ(check.optimum, c.optimum) << c.what;
            EXPECT_EQ(check.revision, 7u);
            if (c.state == BoardCheck::STATE_SOLVED) {
                // One spare move on top of the shortest solution: optimum 2 gives a budget of 3.
                EXPECT_EQ(check.budget.budget, c.optimum + 1);
                EXPECT_EQ(check.moves.size(), static_cast<size_t>(c.optimum));
            }
        }
}

// A change while a search runs drops it: the answer is for the newest board.
TEST(BoardCheck, ANewBoardReplacesTheSearchOfTheOldOne) {
    BoardCheck check;
    check.Start(Parse(". . . . . .\n.A . .B . .C g\n. . . . . g\n.D . . . . g"), 1);
    check.Start(Parse(".A . g"), 2);
    WaitForAnswer(check);
    EXPECT_EQ(check.state, BoardCheck::STATE_SOLVED);
    EXPECT_EQ(check.revision, 2u);
    EXPECT_EQ(check.optimum, 1);
}

}  // namespace
