// Solving every shipped level (puzzle and bonus) with the level tool's
// search; loading the scenes is not timed.
#include <benchmark/benchmark.h>

#include "platform/content/Resources.h"
#include "platform/core/Log.h"
#include "tools/LevelBoard.h"
#include "tools/LevelSolver.h"
#include "tools/LevelVerifier.h"

namespace {

void BM_SolveAllLevels(benchmark::State& state) {
    platform::Log::SetEcho(false);
    platform::Resources::SetRoot(SLIDEHAUL_CONTENT_DIR);
    std::vector<std::string> levels = tools::LevelVerifier::AllLevels(SLIDEHAUL_CONTENT_DIR);
    size_t states = 0;
    int solved = 0;
    for (auto _ : state) {
        // Both totals restart on each pass, so the counters set after the loop describe a single
        // pass over the levels, the last one, however many iterations the library runs.
        states = 0;
        solved = 0;
        for (const std::string& scene : levels) {
            state.PauseTiming();
            tools::LevelBoard board;
            std::string error;
            bool loaded = board.LoadScene(scene, error);
            // The timer resumes before the load result is checked, because the next level's
            // PauseTiming needs a running timer. A level that fails to load is skipped but still
            // counts in "levels".
            state.ResumeTiming();
            if (!loaded) continue;
            tools::SolveResult r = tools::LevelSolver::Solve(board);
            states += r.states;
            solved += r.solved;
            benchmark::DoNotOptimize(r.optimum);
        }
    }
    state.counters["levels"] = static_cast<double>(levels.size());
    state.counters["solved"] = solved;
    state.counters["states"] = static_cast<double>(states);
}
BENCHMARK(BM_SolveAllLevels)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
