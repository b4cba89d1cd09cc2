// The game's runtime for benchmarks that step real scenes: started once per
// process, and ended by the benchmark's main after the runs, while the
// engine's own statics are still there (ending it from an exit handler
// would reach registries already destroyed). A benchmark that links
// RuntimeBench.cpp gets that main.
#pragma once

#include <string>

namespace benchmark {
class State;
}

namespace bench {

// Starts the runtime on the shipped content with a data directory of its
// own named after `name`; true when it runs (also when already started).
bool StartRuntime(const std::string& name);

// The runtime started as above with `scene` loaded as its first scene on a
// 1080 x 1920 screen, the log quiet; false, with the run marked skipped and
// why, when either fails.
bool StartScene(benchmark::State& state, const std::string& name, const std::string& scene);

}  // namespace bench
