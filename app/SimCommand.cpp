// `slidehaul sim LEVEL [--swipes FILE] [--trace FILE]`: plays a level headless
// through the pointer path and prints one JSON line per step and a last line
// with the platform state, completion and rating.
#include <cstdio>
#include <filesystem>
#include <iostream>

#include <CLI/CLI.hpp>

#include "app/CommandChecks.h"
#include "app/Commands.h"
#include "levelflow/BuildOrder.h"
#include "levelflow/GameManager.h"
#include "levelflow/HintSim.h"
#include "levelflow/LevelSim.h"
#include "platform/content/Resources.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"

namespace app {

namespace {

struct SimOptions {
    std::string level;
    std::string swipes;
    std::string trace;
    std::string content;
    std::string data_dir;
    float dt = 1.0f / 60.0f;
    uint32_t seed = 1;
    bool hints = false;
    std::string record_hints;
};
// CLI11 keeps references to these fields and fills them in while parsing, so they must outlive
// AddSimCommand. RunSimCommand reads them afterwards.
SimOptions sim;

// A level name (Level_001), a scene path (Scenes/Puzzle_levels/Level_001) or a scene file.
bool ResolveScene(const std::string& level, std::string& path, std::string& error) {
    namespace fs = std::filesystem;
    // The error_code overloads report a bad path as a plain false instead of throwing, so a level
    // name that is no file falls through to the build order lookup.
    std::error_code ec;
    if (fs::is_regular_file(level, ec)) {
        // Both paths are made canonical before they are compared; otherwise a symbolic link or a
        // ".." in either one could make a file inside the content look as if it were outside.
        fs::path root = fs::weakly_canonical(platform::Resources::Root(), ec);
        fs::path file = fs::weakly_canonical(level, ec);
        fs::path rel = file.lexically_relative(root);
        if (rel.empty() || *rel.begin() == "..") {
            error = "scene file " + level + " is not under the content directory " + root.string() + " (use --content)";
            return false;
        }
        // Scene paths carry no extension and use forward slashes. With root /c, the file
        // /c/Scenes/Demo.json becomes Scenes/Demo.json and then Scenes/Demo.
        rel.replace_extension();
        path = rel.generic_string();
        return true;
    }
    path = levelflow::BuildOrder::Content().Resolve(level);
    if (path.empty()) {
        error = "no level " + level + " in " + platform::Resources::Root();
        return false;
    }
    return true;
}

}  // namespace

CLI::App* AddSimCommand(CLI::App& cli) {
    CLI::App* cmd = cli.add_subcommand("sim", "Play a level headless from a swipe file and print JSON lines");
    cmd->add_option("level", sim.level, "Level name (Level_001), scene path or scene file")->required();
    cmd->add_option("--swipes", sim.swipes, "JSON swipe file (see board/SIM.md)")->check(CLI::ExistingFile);
    cmd->add_option("--trace", sim.trace, "Write the engine trace (scene loads, log lines) to FILE, - for stdout");
    cmd->add_option("--content", sim.content, "Content directory (default: the shipped content)");
    cmd->add_option("--data-dir", sim.data_dir, "Directory for preferences (default: a fresh temporary one)");
    cmd->add_option("--dt", sim.dt, "Seconds per frame")
        ->check(CLI::Validator([](std::string& v) { return CheckSeconds(v, 1.0); }, "S"));
    cmd->add_option("--seed", sim.seed, "Seed of the random source");
    cmd->add_flag("--hints", sim.hints, "After the swipes, press the hint button and follow every arrow; report the rewards and saved data");
    cmd->add_option("--record-hints", sim.record_hints, "Write the moves played as a hint asset to FILE (see board/HINTS.md)");
    return cmd;
}

// Returns 2 when the swipe file cannot be loaded, 1 when the start, the scene, a hint, the
// recording or a save fails, and 0 otherwise. The swipe file is read before anything starts, so
// that early return has nothing to undo.
int RunSimCommand() {
    std::vector<levelflow::SimStep> steps;
    std::string error;
    if (!sim.swipes.empty() && !levelflow::LevelSim::LoadSteps(sim.swipes, steps, error)) {
        std::fprintf(stderr, "slidehaul sim: %s\n", error.c_str());
        return 2;
    }
    // Simulated play must not touch the player's own progress.
    std::filesystem::path temp_dir;
    RuntimeOptions options;
    options.content_dir = sim.content;
    options.trace_file = sim.trace;
    options.seed = sim.seed;
    if (sim.data_dir.empty()) {
        // mkdtemp overwrites the six X characters in place, so it needs a writable string that
        // ends in them.
        std::string tmpl = (std::filesystem::temp_directory_path() / "slidehaul-sim-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) {
            std::fprintf(stderr, "slidehaul sim: cannot create a temporary data directory\n");
            return 1;
        }
        // Set only for a directory created here. The cleanup at the end tests it, so a directory
        // given with --data-dir is never removed.
        temp_dir = tmpl;
        options.data_dir = tmpl;
    } else {
        options.data_dir = sim.data_dir;
    }
    platform::Log::SetEcho(false);
    int rc = 0;
    if (!Runtime::Start(options)) {
        rc = 1;
    } else {
        std::string path;
        if (!ResolveScene(sim.level, path, error) || !Runtime::LoadFirstScene(path)) {
            // The error is filled in by ResolveScene; LoadFirstScene prints its own reason and
            // leaves it empty, so nothing is said twice.
            if (!error.empty()) std::fprintf(stderr, "slidehaul sim: %s\n", error.c_str());
            rc = 1;
        } else {
            levelflow::LevelSim player([](float dt) { Runtime::Step(dt); }, sim.dt);
            if (!player.WaitUntilPlayable(error)) {
                std::fprintf(stderr, "slidehaul sim: %s\n", error.c_str());
                rc = 1;
            } else {
                // Recording starts once the level is playable and before the first swipe, so it
                // covers the swipes as well as the hint moves that follow.
                if (!sim.record_hints.empty()) levelflow::HintSim::StartRecording();
                for (size_t i = 0; i < steps.size(); ++i) std::cout << player.Play(steps[i], static_cast<int>(i)).dump() << "\n";
                levelflow::HintSim hinter(player, [](float dt) { Runtime::Step(dt); }, sim.dt);
                if (sim.hints)
                    for (const nlohmann::json& r : hinter.PlayHints()) {
                        std::cout << r.dump() << "\n";
                        // A failed hint changes the exit code only: the remaining results and the
                        // closing line are still printed.
                        if (r.contains("error")) rc = 1;
                    }
                if (!sim.record_hints.empty() && !levelflow::HintSim::WriteRecording(sim.record_hints, error)) {
                    std::fprintf(stderr, "slidehaul sim: %s\n", error.c_str());
                    rc = 1;
                }
                nlohmann::json last = player.Finish();
                if (sim.hints) {
                    // The rewards are merged into the closing object, replacing keys of the same
                    // name, and the saved state is read after the wait so that it can include
                    // them.
                    last.update(hinter.WaitForRewards());
                    last["saved"] = levelflow::HintSim::SavedState();
                }
                std::cout << last.dump() << std::endl;
            }
        }
        // Shutdown comes before the save check, so late failures count, and before the temporary
        // directory is deleted, because it closes the preference store kept there.
        Runtime::Shutdown();
        rc = Runtime::WithSaveStatus(rc);
    }
    if (!temp_dir.empty()) {
        // With an error_code, a cleanup that fails neither throws nor changes the exit code.
        std::error_code ec;
        std::filesystem::remove_all(temp_dir, ec);
    }
    return rc;
}

}  // namespace app
