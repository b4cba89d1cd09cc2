/*
 * Starts the game's runtime on demand for benchmarks and supplies the main that runs them and
 * cleans up afterwards. The two statics link both halves: main shuts down and deletes only what a
 * successful start has recorded.
 */
#include "bench/RuntimeBench.h"

#include <filesystem>
#include <system_error>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "app/Runtime.h"

namespace bench {

namespace {
bool started = false;
std::string data_dir;
}  // namespace

bool StartRuntime(const std::string& name) {
    if (started) return true;
    app::RuntimeOptions o;
    o.content_dir = SLIDEHAUL_CONTENT_DIR;
    // The process id keeps benchmarks that run at the same time out of each other's data.
    o.data_dir = (std::filesystem::temp_directory_path() / ("slidehaul_bench_" + name + "_" + std::to_string(getpid()))).string();
    if (!app::Runtime::Start(o)) return false;
    // Set only after a successful start, so a failed one can be tried again by the next call.
    data_dir = o.data_dir;
    started = true;
    return true;
}

}  // namespace bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (bench::started) {
        app::Runtime::Shutdown();
        std::error_code ignored;
        std::filesystem::remove_all(bench::data_dir, ignored);
    }
    return 0;
}
