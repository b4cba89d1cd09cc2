// Save() of a store of 200 keys against a bare write + fsync of as many
// bytes as Save() writes, both in one run on the same file system. Prints the
// two medians and their ratio after the benchmark table.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <unistd.h>

#include "platform/core/Log.h"
#include "platform/store/DataDirectory.h"
#include "platform/store/Files.h"
#include "platform/store/Preferences.h"
#include "services/SavedData.h"

using Pebblin::SavedData;

namespace {

// Compares saving the key store with the least a durable write of the same size can cost. Both
// benchmarks share one filled store and one temporary directory, so they meet the same file
// system. A custom reporter picks up the median of each while printing the usual table, and main
// turns the two medians into a ratio. The directory is made on the first call and its path reused
// by all later ones.
std::string BenchDirectory() {
    static std::string dir = [] {
        const char* base = std::getenv("SLIDEHAUL_BENCH_DIR");
        // mkdtemp replaces the X characters in place, so it needs a writable buffer and not a
        // literal.
        std::string pattern = std::string(base ? base : "/var/tmp") + "/slidehaul-bench-XXXXXX";
        char* made = ::mkdtemp(pattern.data());
        return std::string(made ? made : ".");
    }();
    return dir;
}

void SetUpStore() {
    static bool done = false;
    if (done) return;
    done = true;
    platform::Log::SetEcho(false);
    platform::DataDirectory::SetOverride(BenchDirectory() + "/data");
    platform::Preferences::Open(BenchDirectory() + "/prefs.sqlite");
    SavedData::Init();
    for (int i = 0; i < 195; ++i)
        SavedData::SetString("key_" + std::to_string(i), "value of some length " + std::to_string(i * 7919));
    SavedData::Save();
}

// A file that cannot be read counts as 0 bytes.
size_t SavedFileSize() { return platform::Files::ReadText(SavedData::MainPath()).value_or("").size(); }

void BM_SavedDataSave(benchmark::State& state) {
    SetUpStore();
    int n = 0;
    for (auto _ : state) {
        // The counter gives key_0 a new value on each pass, so successive saves in the loop never
        // have the same contents to write.
        SavedData::SetInt("key_0", ++n);
        SavedData::Save();
    }
    // Asks the store for its size instead of repeating the 195 above, so keys from elsewhere are
    // counted too.
    state.counters["keys"] = static_cast<double>(SavedData::pairs->Size());
    state.counters["bytes"] = static_cast<double>(SavedFileSize());
}

void BM_BareWriteFsync(benchmark::State& state) {
    SetUpStore();
    // Needs the store saved by SetUpStore, since the length is taken from the file on disk.
    const std::string data(SavedFileSize(), 'x');
    const std::string path = BenchDirectory() + "/bare.bin";
    for (auto _ : state) {
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // A short write also counts as an error, because it would make the baseline look faster
        // than it is.
        if (::write(fd, data.data(), data.size()) != static_cast<ssize_t>(data.size())) state.SkipWithError("write");
        ::fsync(fd);
        ::close(fd);
    }
    state.counters["bytes"] = static_cast<double>(data.size());
}

// Real time is used because waiting for the disk hardly shows in CPU time. Both benchmarks must
// keep microseconds, the unit main prints, and need repetitions, without which there is no median.
BENCHMARK(BM_SavedDataSave)->Unit(benchmark::kMicrosecond)->Repetitions(15)->UseRealTime();
BENCHMARK(BM_BareWriteFsync)->Unit(benchmark::kMicrosecond)->Repetitions(15)->UseRealTime();

class MedianReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // Medians arrive as aggregate runs among the single ones. The plain function name is the
        // key, without suffixes for repetitions or real time, so main can look it up by the
        // benchmark's name.
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians[run.run_name.function_name] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> medians;
};

}  // namespace

int main(int argc, char** argv) {
    // Interleaved repetitions let both see the same disk and machine load.
    std::vector<char*> args(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    // The flag goes after the program name, which must stay first. The list holds only pointers,
    // so the string has to outlive Initialize.
    args.insert(args.begin() + 1, interleave.data());
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // Looking up a missing name yields 0, for instance when a filter left one benchmark out, and
    // the test below then skips the line. Medians of 500 and 250 us would print a ratio of 2.00x.
    const double save = reporter.medians["BM_SavedDataSave"];
    const double bare = reporter.medians["BM_BareWriteFsync"];
    if (save > 0 && bare > 0)
        std::printf("median Save(): %.1f us, median bare write+fsync: %.1f us, ratio %.2fx (target <= 2.5x)\n", save, bare,
                    save / bare);
    // The preferences database lies inside the bench directory, so it is closed before the files
    // go.
    platform::Preferences::Close();
    std::error_code ignored;
    std::filesystem::remove_all(BenchDirectory(), ignored);
    return 0;
}
