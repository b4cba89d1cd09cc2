// Runs scenario files headless at a fixed frame time, each on a fresh data
// directory in a fresh process state, and writes one JSON line per step and
// a summary line per scenario. A scenario stops at its first failed step.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace app::scenario {

struct RunnerOptions {
    std::string content_dir;   // empty: the shipped content
    bool echo_log = false;     // platform log lines also go to stderr
    // Non-empty: each scenario's data directory is kept as KEEP_DATA/<file name
    // without .json>, which must not exist yet or be empty.
    std::string keep_data;
};

class ScenarioRunner {
public:
    // 0 when every expectation held, 1 when one failed, 2 when the scenario
    // cannot run. Failure messages also go to `err`.
    static int RunFile(const std::string& file, const RunnerOptions& options, std::ostream& out, std::ostream& err);
    // The worst status of the files, run in order.
    static int RunFiles(const std::vector<std::string>& files, const RunnerOptions& options, std::ostream& out, std::ostream& err);
};

}  // namespace app::scenario
