// Solving every shipped level (puzzle and bonus): with the level tool's
// search through the board's own code (loading the scenes is not timed),
// and on the plain board the workshop searches (reading the text forms is
// not timed; setting up each board is).
#include <benchmark/benchmark.h>

#include "platform/content/Resources.h"
#include "platform/core/Log.h"
#include "board/BoardSolver.h"
#include "board/LevelText.h"
#include "tools/LevelBoard.h"
#include "tools/LevelImporter.h"
#include "board/SlideGrid.h"
#include "board/StateSearch.h"
#include "workshop/BoardCheck.h"
#include "workshop/WorkshopBoard.h"
#include "tools/LevelSolver.h"
#include "tools/LevelVerifier.h"

namespace {

// One pass loads and solves the scenes one by one, with the timer running only around the solver;
// the counters are read after the last pass.
void BM_SolveAllLevels(benchmark::State& state) {
    platform::Log::SetEcho(false);
    platform::Resources::SetRoot(SLIDEHAUL_CONTENT_DIR);
    std::vector<std::string> levels = tools::LevelVerifier::AllLevels(SLIDEHAUL_CONTENT_DIR);
    size_t states = 0;
    int solved = 0;
    for (auto _ : state) {
        // Both totals start over in each pass, so the counters describe one pass over the levels
        // however many passes the library chooses to run.
        states = 0;
        solved = 0;
        for (const std::string& scene : levels) {
            state.PauseTiming();
            tools::LevelBoard board;
            std::string error;
            bool loaded = board.LoadScene(scene, error);
            // The timer has to run again before the check below: a continue taken while it was
            // paused would leave it stopped for the next level's PauseTiming.
            state.ResumeTiming();
            if (!loaded) continue;
            tools::SolveResult r = tools::LevelSolver::Solve(board);
            states += r.states;
            solved += r.solved;
            benchmark::DoNotOptimize(r.optimum);
        }
    }
    // Counts every scene listed, even one that failed to load, so solved can fall short of levels
    // for either reason.
    state.counters["levels"] = static_cast<double>(levels.size());
    state.counters["solved"] = solved;
    state.counters["states"] = static_cast<double>(states);
}
// Paused loading does not count towards the two seconds, so the run takes longer than that on the
// clock.
BENCHMARK(BM_SolveAllLevels)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_SolveAllBoards(benchmark::State& state) {
    platform::Log::SetEcho(false);
    platform::Resources::SetRoot(SLIDEHAUL_CONTENT_DIR);
    std::vector<board::LevelDesc> boards;
    // The import happens once, ahead of the timed loop. A scene that fails to import is left out,
    // so the levels counter here covers imported boards only.
    for (const std::string& scene : tools::LevelVerifier::AllLevels(SLIDEHAUL_CONTENT_DIR)) {
        board::LevelDesc level;
        std::string error;
        if (tools::LevelImporter::Import(scene, SLIDEHAUL_CONTENT_DIR, level, error)) boards.push_back(level);
    }
    size_t states = 0;
    int solved = 0;
    // Unlike states and solved, this is not reset between passes: it keeps the longest single
    // solve of the whole run, in seconds until it is reported as milliseconds.
    double slowest = 0;
    for (auto _ : state) {
        states = 0;
        solved = 0;
        for (const board::LevelDesc& level : boards) {
            board::BoardSolution r;
            std::string error;
            board::BoardSolver::Solve(level, r, error);
            states += r.states;
            solved += r.solved;
            slowest = std::max(slowest, r.seconds);
            benchmark::DoNotOptimize(r.optimum);
        }
    }
    state.counters["levels"] = static_cast<double>(boards.size());
    state.counters["solved"] = solved;
    state.counters["states"] = static_cast<double>(states);
    state.counters["slowest_ms"] = slowest * 1000.0;
}
BENCHMARK(BM_SolveAllBoards)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The workshop's worst answer: an open board of eight boxes and a platform
// in its middle, searched until the state limit says "too hard to check".
void BM_WorkshopSearchToItsLimit(benchmark::State& state) {
    workshop::WorkshopBoard bench;
    bench.Remove({5, 1});
    bench.Remove({5, 2});
    for (int row = 1; row < 5; ++row) {
        bench.Place(workshop::WorkshopBoard::ITEM_PLATFORM, {2, row});
        bench.Place(workshop::WorkshopBoard::ITEM_PLATFORM, {3, row});
    }
    // With the two removals above, this clears column 5 in rows 1 to 4, where the second four
    // boxes go.
    for (int row = 3; row < 5; ++row) bench.Remove({5, row});
    // Boxes 0 to 3 take column 0 and 4 to 7 column 5, each in rows 1 to 4: i = 6 gives {5, 3}.
    for (int i = 0; i < 8; ++i) bench.Place(workshop::WorkshopBoard::ITEM_BOX, {i < 4 ? 0 : 5, 1 + i % 4});
    board::SlideGrid grid;
    std::string error;
    grid.Load(bench.Level(), error);
    size_t bytes = 0, states = 0;
    int status = 0;
    for (auto _ : state) {
        // A new search for each pass starts from no visited states; its setup and release are
        // timed too, while the grid is loaded once and shared.
        board::StateSearch<board::SlideGrid> search(grid, grid.Start(), workshop::BoardCheck::STATE_LIMIT);
        status = search.Run();
        bytes = search.Bytes();
        states = search.States();
    }
    state.counters["states"] = static_cast<double>(states);
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
    state.counters["exhausted"] = status == board::StateSearch<board::SlideGrid>::EXHAUSTED;
}
BENCHMARK(BM_WorkshopSearchToItsLimit)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
