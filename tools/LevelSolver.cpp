/*
 * Runs the shared state search on a board and turns its result into steps with world positions,
 * and plays such steps back. Solve and Replay both name a piece by where it stands before the
 * move, so steps from a search that began at the board's start can be replayed there.
 */
#include "tools/LevelSolver.h"

#include <chrono>
#include <string>
#include <unordered_map>

#include "board/StateSearch.h"

namespace tools {

SolveResult LevelSolver::Solve(LevelBoard& board, size_t state_limit) { return Solve(board, board.Start(), state_limit); }

SolveResult LevelSolver::Solve(LevelBoard& board, LevelBoard::State from, size_t state_limit) {
    auto t0 = std::chrono::steady_clock::now();
    SolveResult r;
    board::StateSearch<LevelBoard> search(board, from, state_limit);
    auto status = search.Run();
    r.states = search.States();
    // If neither solved nor exhausted is set, the search stopped without an answer, and the level
    // may still have a solution.
    r.exhausted = status == board::StateSearch<LevelBoard>::EXHAUSTED;
    if (status == board::StateSearch<LevelBoard>::SOLVED) {
        r.solved = true;
        for (const board::SearchMove& m : search.Solution()) {
            // LatticePos is flat: its y is the world's z, and the height comes from the piece.
            platform::Vec2 at = board.LatticePos(m.pivot);
            r.moves.push_back({m.piece, m.dir, {at.x, board.Pieces()[static_cast<size_t>(m.piece)].y, at.y}});
        }
        r.optimum = static_cast<int>(r.moves.size());
    }
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    return r;
}

bool LevelSolver::Replay(LevelBoard& board, const std::vector<SolveStep>& moves, LevelBoard::State& end, std::string& error) {
    LevelBoard::State s = board.Start();
    for (size_t i = 0; i < moves.size(); ++i) {
        // Looks the piece up in the current state, so the steps only work in order.
        int piece = board.PieceAt(s, moves[i].position);
        if (piece < 0) {
            error = "move " + std::to_string(i + 1) + ": no object at its position";
            end = s;
            return false;
        }
        int to = board.Slide(s, piece, moves[i].dir);
        if (to == LevelBoard::Get(s, piece)) {
            error = "move " + std::to_string(i + 1) + ": the swipe moves nothing";
            end = s;
            return false;
        }
        s = LevelBoard::Set(s, piece, to);
    }
    // Success means every step moved something; whether end is solved is left to the caller.
    end = s;
    return true;
}

}  // namespace tools
