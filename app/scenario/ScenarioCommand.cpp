/*
 * Passes the command's options on to the scenario runner with the standard streams, and returns
 * its result as the exit code.
 */
#include "app/scenario/ScenarioCommand.h"

#include <iostream>

#include "app/scenario/ScenarioRunner.h"

namespace app {

int RunScenarioCommand(const ScenarioCommandOptions& options) {
    scenario::RunnerOptions runner;
    runner.content_dir = options.content_dir;
    runner.echo_log = options.echo_log;
    runner.keep_data = options.keep_data;
    return scenario::ScenarioRunner::RunFiles(options.files, runner, std::cout, std::cerr);
}

}  // namespace app
