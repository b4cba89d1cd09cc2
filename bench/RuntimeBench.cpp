/*
 * Runs the registered benchmarks from its own main and starts the game's runtime only when one of
 * them asks for it. StartScene goes through StartRuntime, which records the data directory and
 * sets the started flag. After the runs main reads both to shut the runtime down and delete the
 * directory.
 */
#include "bench/RuntimeBench.h"

#include <filesystem>
#include <system_error>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "app/Runtime.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"

namespace bench {

namespace {
bool started = false;
std::string data_dir;
}  // namespace

bool StartRuntime(const std::string& name) {
    // Later calls keep the first runtime and directory, whatever name they pass.
    if (started) return true;
    app::RuntimeOptions o;
    o.content_dir = SLIDEHAUL_CONTENT_DIR;
    // The process id keeps benchmarks running at the same time in separate directories.
    o.data_dir = (std::filesystem::temp_directory_path() / ("slidehaul_bench_" + name + "_" + std::to_string(getpid()))).string();
    if (!app::Runtime::Start(o)) return false;
    data_dir = o.data_dir;
    started = true;
    return true;
}

bool StartScene(benchmark::State& state, const std::string& name, const std::string& scene) {
    platform::Screen::width = 1080;
    platform::Screen::height = 1920;
    platform::Log::SetEcho(false);
    if (!StartRuntime(name)) {
        state.SkipWithError("cannot start the runtime");
        return false;
    }
    if (!app::Runtime::LoadFirstScene(scene)) {
        state.SkipWithError(("cannot load " + scene).c_str());
        return false;
    }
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
        // With an error code, a failed removal does not throw.
        std::error_code ignored;
        std::filesystem::remove_all(bench::data_dir, ignored);
    }
    return 0;
}
