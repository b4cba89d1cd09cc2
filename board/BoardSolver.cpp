/*
 * Loads a level into a grid, searches its states and translates the moves found into piece
 * letters; a separate calculation turns an optimum into star limits.
 */
#include "board/BoardSolver.h"

#include <chrono>

#include "board/SlideGrid.h"
#include "board/StateSearch.h"

namespace board {

bool BoardSolver::Solve(const LevelDesc& level, BoardSolution& out, std::string& error, size_t state_limit) {
    const auto t0 = std::chrono::steady_clock::now();
    // Cleared first, so a failed load leaves an unsolved result with optimum -1.
    out = BoardSolution{};
    SlideGrid grid;
    if (!grid.Load(level, error)) return false;
    StateSearch<SlideGrid> search(grid, grid.Start(), state_limit);
    const auto status = search.Run();
    out.states = search.States();
    out.exhausted = status == StateSearch<SlideGrid>::EXHAUSTED;
    if (status == StateSearch<SlideGrid>::SOLVED) {
        out.solved = true;
        for (const SearchMove& m : search.Solution()) out.moves.push_back({grid.Pieces()[static_cast<size_t>(m.piece)].letter, m.dir});
        out.optimum = static_cast<int>(out.moves.size());
    }
    out.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    // True means only that the search ran; solved and exhausted tell how it ended.
    return true;
}

MoveBudget BoardSolver::BudgetFor(int optimum) {
    MoveBudget b;
    b.optimum = optimum;
    // Optimum 5 gives budget 6 and two_stars 6 + 3 + 1 = 10.
    b.budget = optimum + Margin(optimum);
    // The move that runs the first tier out is not charged to the second.
    b.two_stars = b.budget + (b.budget + 1) / 2 + 1;
    return b;
}

}  // namespace board
