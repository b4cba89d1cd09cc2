/*
 * Plays scenario files one after another and writes one JSON line for each step run and a summary
 * line for each file, with failures also told in words on the error stream. RunFile reads the
 * file, prepares a data directory, starts a ScenarioContext, applies the setup, loads the first
 * scene and runs steps until one does not pass. A single status travels through these stages, and
 * any value but PASSED keeps the later ones from running. RunFiles combines the results of the
 * files into one.
 */
#include "app/scenario/ScenarioRunner.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>

#include <nlohmann/json.hpp>

#include "app/scenario/Scenario.h"
#include "app/scenario/ProcessState.h"
#include "app/scenario/ScenarioContext.h"
#include "platform/core/Log.h"

namespace app::scenario {

using nlohmann::json;
using nlohmann::ordered_json;

namespace {

// A fresh directory for the scenario's data and settings, removed afterwards.
class TempRoot {
public:
    bool Create() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "slidehaul-scenario-XXXXXX").string();
        // mkdtemp replaces the X's in the string itself, so it needs a writable copy. The path is
        // set only on success, which leaves the destructor nothing to remove after a failure.
        if (!mkdtemp(tmpl.data())) return false;
        path = tmpl;
        return true;
    }
    ~TempRoot() {
        std::error_code ec;
        // The overload with an error code is used because a file system exception must not leave a
        // destructor.
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

// The context is null when the run ended before one existed; the frames and time are then left
// out. The ordered JSON type keeps the keys in the order they are set here.
void Summary(std::ostream& out, const std::string& name, int status, size_t run, size_t total, const ScenarioContext* ctx,
             const std::string& message) {
    ordered_json s;
    s["summary"] = true;
    s["scenario"] = name;
    s["status"] = status;
    s["passed"] = status == StepResult::PASSED;
    s["steps_run"] = run;
    s["steps"] = total;
    if (ctx) {
        s["frames"] = ctx->Frame();
        s["time"] = ctx->Time();
    }
    if (!message.empty()) s["message"] = message;
    out << s.dump() << std::endl;
}

}  // namespace

int ScenarioRunner::RunFile(const std::string& file, const RunnerOptions& options, std::ostream& out, std::ostream& err) {
    Scenario scenario;
    std::string error;
    if (!scenario.Load(file, error)) {
        err << "slidehaul scenario: " << error << "\n";
        Summary(out, file, StepResult::CANNOT_RUN, 0, 0, nullptr, error);
        return StepResult::CANNOT_RUN;
    }
    // Declared before the context, so it is destroyed after it: the runtime has quit and saved
    // before the directory is removed.
    TempRoot root;
    if (!root.Create()) {
        error = "cannot create a temporary data directory";
        err << "slidehaul scenario: " << error << "\n";
        Summary(out, scenario.name, StepResult::CANNOT_RUN, 0, scenario.steps.size(), nullptr, error);
        return StepResult::CANNOT_RUN;
    }
    RuntimeOptions runtime;
    runtime.content_dir = options.content_dir;
    runtime.data_dir = (root.path / "data").string();
    runtime.seed = scenario.seed;
    // A scenario plays the same every run: the services draw from its seed too.
    runtime.service_seed = scenario.seed;
    if (!options.keep_data.empty()) {
        // Named after the file without folder or extension, so a/win.json and b/win.json share
        // "win", and the second is refused once the first has left data there.
        std::filesystem::path kept = std::filesystem::path(options.keep_data) / std::filesystem::path(file).stem();
        std::error_code ec;
        // Never play over data that is there already: the run must start fresh.
        if (std::filesystem::exists(kept, ec) && !std::filesystem::is_empty(kept, ec)) {
            error = "the data directory " + kept.string() + " is not empty";
            err << "slidehaul scenario: " << error << "\n";
            Summary(out, scenario.name, StepResult::CANNOT_RUN, 0, scenario.steps.size(), nullptr, error);
            return StepResult::CANNOT_RUN;
        }
        // Lies outside the temporary root, so the cleanup leaves it in place. The settings file
        // below stays in the temporary root either way.
        runtime.data_dir = kept.string();
    }
    std::filesystem::create_directories(runtime.data_dir);
    if (!scenario.settings.empty()) {
        runtime.settings_file = (root.path / "settings.json").string();
        std::ofstream(runtime.settings_file) << scenario.settings.dump();
    }

    // Set before the context starts the runtime, so the lines of the start follow the option too.
    platform::Log::SetEcho(options.echo_log);
    ScenarioContext ctx(runtime, scenario.scene, scenario.dt);
    int status = StepResult::PASSED;
    size_t run = 0;
    if (!ctx.Start(error)) {
        status = StepResult::CANNOT_RUN;
    } else {
        if (!scenario.setup_items.empty() && Runtime::IsIntro(ScenarioContext::ScenePath(scenario.scene))) {
            // The intro starts the stores itself; what the setup holds is
            // written by an earlier launch, as a player's data would be.
            Runtime::StartServices();
            for (auto& item : scenario.setup_items) item->Apply();
            // Stopping saves what the items wrote, and the second start runs on the same data
            // directory with the process state reset.
            ctx.Stop();
            if (!ctx.Start(error)) status = StepResult::CANNOT_RUN;
        } else {
            for (auto& item : scenario.setup_items) item->Apply();
        }
        // The open-world group as the setup's saved data has it.
        ApplyContentSwitches();
        if (status == StepResult::PASSED && !ctx.LoadScene(scenario.scene, error)) status = StepResult::CANNOT_RUN;
    }
    // The step that fails is still counted and printed: if the third of five fails, the summary
    // has steps_run 3 and steps 5.
    for (size_t i = 0; status == StepResult::PASSED && i < scenario.steps.size(); ++i) {
        ScenarioStepEntry& entry = scenario.steps[i];
        StepResult result;
        try {
            result = entry.step->Run(ctx);
        } catch (const std::exception& e) {
            // A fault of a step's own code ends this scenario, not the whole run.
            result = StepResult::Failed(std::string("the step stopped with an error: ") + e.what(), StepResult::CANNOT_RUN);
        }
        ++run;
        ordered_json line;
        line["step"] = i;
        line["kind"] = entry.kind;
        line["ok"] = result.status == StepResult::PASSED;
        line["frame"] = ctx.Frame();
        line["time"] = ctx.Time();
        if (entry.source.contains("comment")) line["comment"] = entry.source["comment"];
        // The step's own record comes after the common keys, so an entry of the same name replaces
        // the common one. The status and message of a failure are set later still and win over
        // both.
        for (auto& [key, value] : result.record.items()) line[key] = value;
        if (result.status != StepResult::PASSED) {
            line["status"] = result.status;
            line["message"] = result.message;
            // Kept for the error stream and the summary, in the form "steps[2] KIND: message",
            // with the index counted from 0.
            error = "steps[" + std::to_string(i) + "] " + entry.kind + ": " + result.message;
            status = result.status;
        }
        out << line.dump() << "\n";
    }
    if (status != StepResult::PASSED) err << "slidehaul scenario: " << scenario.name << ": " << error << "\n";
    // A passing run hands over an empty message, which Summary leaves out.
    Summary(out, scenario.name, status, run, scenario.steps.size(), &ctx, status == StepResult::PASSED ? std::string() : error);
    ctx.Stop();
    return status;
}

int ScenarioRunner::RunFiles(const std::vector<std::string>& files, const RunnerOptions& options, std::ostream& out, std::ostream& err) {
    int worst = StepResult::PASSED;
    // A failing file does not stop the ones after it. The highest status is returned, so 0, 2 and
    // 1 give 2, and an empty list gives PASSED.
    for (const std::string& f : files) worst = std::max(worst, RunFile(f, options, out, err));
    return worst;
}

}  // namespace app::scenario
