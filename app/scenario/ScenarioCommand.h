// `slidehaul scenario FILE...`: plays scenario files headless and checks
// their expectations (see the README). Kept free of the command-line
// library: the caller parses the arguments.
#pragma once

#include <string>
#include <vector>

namespace app {

struct ScenarioCommandOptions {
    std::vector<std::string> files;
    std::string content_dir;
    bool echo_log = false;
    std::string keep_data;   // keep each scenario's data directory under this one
};

// 0 when every expectation held, 1 when one failed, 2 when a scenario cannot run.
int RunScenarioCommand(const ScenarioCommandOptions& options);

}  // namespace app
