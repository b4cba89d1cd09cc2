// Breadth-first search over the positions of a level's sliding objects,
// with the board's own sliding rules; states that differ only by
// exchanging two equal objects count as one.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/Math.h"
#include "tools/LevelBoard.h"

namespace tools {

struct SolveStep {
    int piece = 0;                 // index into LevelBoard::Pieces()
    int dir = 0;
    platform::Vec3 position;       // the object's pivot before the move
};

struct SolveResult {
    bool solved = false;
    bool exhausted = false;        // stopped at the state limit
    int optimum = -1;
    std::vector<SolveStep> moves;
    size_t states = 0;
    double seconds = 0;
};

class LevelSolver {
public:
    static constexpr size_t DEFAULT_STATE_LIMIT = 4'000'000;

    static SolveResult Solve(LevelBoard& board, size_t state_limit = DEFAULT_STATE_LIMIT);
    static SolveResult Solve(LevelBoard& board, LevelBoard::State from, size_t state_limit = DEFAULT_STATE_LIMIT);
    // Plays moves given as (pivot position, direction) from the start, the
    // way the hints find their object; false at the first move whose
    // position holds no object or whose swipe moves nothing.
    static bool Replay(LevelBoard& board, const std::vector<SolveStep>& moves, LevelBoard::State& end, std::string& error);
};

}  // namespace tools
