// The optimal solution of a level in its text form, searched on the plain
// board (SlideGrid) so it needs no scene; and the rule that turns an
// optimum into a move budget and star thresholds, the same for shipped and
// home-made boards.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "board/LevelDesc.h"

namespace board {

struct BoardSolution {
    bool solved = false;
    bool exhausted = false;        // stopped at the state limit
    int optimum = -1;
    std::vector<MoveDesc> moves;   // by object letter, from the start
    size_t states = 0;
    double seconds = 0;
};

// How many moves give how many stars, for a board of a given optimum.
struct MoveBudget {
    int optimum = 0;
    int budget = 0;       // three stars within this many moves
    int two_stars = 0;    // two stars within this many; one star beyond
};

class BoardSolver {
public:
    static constexpr size_t DEFAULT_STATE_LIMIT = 4'000'000;

    // False with a message when the level cannot be searched at all (no
    // objects, too many, a board too large).
    static bool Solve(const LevelDesc& level, BoardSolution& out, std::string& error, size_t state_limit = DEFAULT_STATE_LIMIT);
    // The margin over the optimum: one move on boards of up to five, two on longer ones.
    static int Margin(int optimum) { return optimum <= 5 ? 1 : 2; }
    // The budget and the move counter's tiers (Init: a second tier of
    // half the budget, rounded up, after the first move over it).
    static MoveBudget BudgetFor(int optimum);
};

}  // namespace board
