// slidehaul: the game, and the headless runs that tools and tests drive.
#include <cstdio>

#include <CLI/CLI.hpp>

#include <climits>

#include "app/CommandChecks.h"
#include "app/Commands.h"
#include "app/scenario/ScenarioCommand.h"
#include "platform/audio/ClipSynth.h"

// Parses the command line into one set of options per mode, then runs exactly one mode: the sound
// dump, the sim subcommand, the scenario subcommand or the game itself. The mode's result becomes
// the process exit code. The option variables are bound by reference, so they must outlive the
// parse.
int main(int argc, char** argv) {
    CLI::App cli{"Slidehaul: slide the boxes onto the truck. Without a display, runs headless."};
    app::RunOptions options;
    // A reference into options, so values parsed into rt reach app::Run with the rest.
    auto& rt = options.runtime;
    cli.add_flag("--headless", options.headless, "Run without a window, renderer or sound");
    cli.add_option("--frames", options.frames, "Stop after this many frames (0: run until quit; without it a window runs until quit, a headless run 600 frames)")
        ->check(CLI::Validator([](std::string& v) { return app::CheckWholeNumber(v, 0, INT_MAX, "the number of frames"); }, "N"));
    cli.add_option("--fixed-dt", options.fixed_dt, "Seconds per frame for every frame (deterministic runs)")
        ->check(CLI::Validator([](std::string& v) { return app::CheckSeconds(v, 1.0); }, "S"));
    cli.add_option("--seed", rt.seed, "Seed of the random source")
        ->check(CLI::Validator([](std::string& v) { return app::CheckWholeNumber(v, 0, UINT32_MAX, "the seed"); }, "N"));
    // Holds the default that applies when the option is absent; the level takes effect after the
    // parse, in SetLogLevel.
    std::string log_level = "warning";
    cli.add_option("--log-level", log_level, "Log lines printed: info (every line, debug lines too), warning (default), error or off")
        ->check(CLI::Validator([](std::string& v) { return app::CheckLogLevel(v); }, "LEVEL"));
    cli.add_option("--data-dir", rt.data_dir, "Directory for saved data and preferences");
    cli.add_option("--scene", options.scene, "First scene: a level name (Level_005, Bonus_Level_01), a build index or a scene path such as Scenes/Puzzle_levels/Level_001");
    cli.add_option("--input", rt.input_file, "JSON input script to replay")->check(CLI::ExistingFile);
    cli.add_option("--trace", rt.trace_file, "Write JSON lines of what happened (scene loads, log lines) to FILE, - for stdout");
    cli.add_flag("--trace-lifecycle", rt.trace_lifecycle, "Also trace every lifecycle step (Awake, OnEnable, Start, ...)");
    cli.add_option("--settings", rt.settings_file, "JSON settings file (bundle id, app version, service addresses)")->check(CLI::ExistingFile);
    cli.add_option("--content", rt.content_dir, "Content directory (default: the shipped content)");
    cli.add_option("--screenshot", options.screenshot, "Write a PNG of the last frame to FILE");
    // One text fills two fields, so this option uses a callback instead of a bound variable.
    // Throwing ValidationError makes a bad size end like the other argument errors, with a message
    // and a non-zero exit code.
    cli.add_option_function<std::string>(
           "--size",
           [&options](const std::string& text) {
               if (!app::ParseScreenSize(text, options.width, options.height))
                   throw CLI::ValidationError("--size", "give the screen size as WIDTHxHEIGHT in pixels, each from 64 to 8192, such as 1080x2340");
           },
           "Screen size WIDTHxHEIGHT in pixels: the window's, or the picture's without a window (default 1080x1920)")
        ->type_name("WxH");
    std::string dump_sounds;
    cli.add_option("--dump-sounds", dump_sounds, "Write every synthesised sound clip as DIR/NAME.wav and exit");
    // May be null, which is why the dispatch below tests the pointer before asking whether it was
    // parsed.
    CLI::App* sim = app::AddSimCommand(cli);
    app::ScenarioCommandOptions scenario_options;
    CLI::App* scenario = cli.add_subcommand("scenario", "Play scenario files headless and check their expectations (see the README)");
    // Required applies within the subcommand: a plain run needs no files, but "scenario" without
    // one is a parse error.
    scenario->add_option("files", scenario_options.files, "Scenario files (JSON)")->required();
    scenario->add_option("--content", scenario_options.content_dir, "Content directory (default: the shipped content)");
    scenario->add_flag("--log", scenario_options.echo_log, "Also print the game's log lines to stderr");
    scenario->add_option("--keep-data", scenario_options.keep_data, "Keep each scenario's data directory as DIR/<file name>");
    // The macro returns from main on a parse error and also for --help, so the lines below run
    // with arguments that passed their checks.
    CLI11_PARSE(cli, argc, argv);
    // Set before any mode starts, so the chosen level covers the start-up of that mode too.
    app::SetLogLevel(log_level);
    // Tested first, so --dump-sounds wins even when a subcommand is given as well.
    if (!dump_sounds.empty()) {
        std::string error;
        int n = platform::ClipSynth::WriteAll(dump_sounds, error);
        // A negative count signals failure, with the reason in error; zero clips still counts as
        // success.
        if (n < 0) {
            std::fprintf(stderr, "slidehaul: %s\n", error.c_str());
            return 1;
        }
        std::printf("slidehaul: wrote %d clips to %s\n", n, dump_sounds.c_str());
        return 0;
    }
    if (sim && sim->parsed()) return app::RunSimCommand();
    if (scenario->parsed()) return app::RunScenarioCommand(scenario_options);
    // Reached when neither subcommand was named, so the options of the main command apply.
    return app::Run(options);
}
