// The game's runtime for benchmarks that step real scenes: started once per
// process, and ended by the benchmark's main after the runs, while the
// engine's own statics are still there (ending it from an exit handler
// would reach registries already destroyed). A benchmark that links
// RuntimeBench.cpp gets that main.
#pragma once

#include <string>

namespace bench {

// Starts the runtime on the shipped content with a data directory of its
// own named after `name`; true when it runs (also when already started).
bool StartRuntime(const std::string& name);

}  // namespace bench
