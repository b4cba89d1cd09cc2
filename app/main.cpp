// slidehaul: the game, and the headless runs that tools and tests drive.
#include <cstdio>
#include <string>

#include <CLI/CLI.hpp>

#include "app/Runtime.h"
#include "platform/core/Log.h"

int main(int argc, char** argv) {
    CLI::App cli{"Slidehaul: slide the boxes onto the truck. Without a display, runs headless."};
    app::RuntimeOptions options;
    bool headless = false;
    int frames = 0;
    float fixed_dt = 1.0f / 60.0f;
    std::string scene = "9";
    cli.add_flag("--headless", headless, "Run without a window, renderer or sound");
    cli.add_option("--frames", frames, "Stop after this many frames (0: run until quit; headless default 600)")->check(CLI::NonNegativeNumber);
    cli.add_option("--fixed-dt", fixed_dt, "Seconds per frame for every frame (deterministic runs)")->check(CLI::PositiveNumber);
    cli.add_option("--seed", options.seed, "Seed of the random source");
    cli.add_option("--data-dir", options.data_dir, "Directory for saved data and preferences");
    cli.add_option("--scene", scene, "First scene: a build index or a scene path such as Scenes/Level_001");
    cli.add_option("--input", options.input_file, "JSON input script to replay")->check(CLI::ExistingFile);
    cli.add_option("--trace", options.trace_file, "Write JSON lines of what happened (scene loads, log lines) to FILE, - for stdout");
    cli.add_flag("--trace-lifecycle", options.trace_lifecycle, "Also trace every lifecycle step (Awake, OnEnable, Start, ...)");
    cli.add_option("--settings", options.settings_file, "JSON settings file (bundle id, app version, service addresses)")->check(CLI::ExistingFile);
    cli.add_option("--content", options.content_dir, "Content directory (default: the shipped content)");
    CLI11_PARSE(cli, argc, argv);

    if (!headless) {
        std::printf("slidehaul: no renderer in this build yet; running headless\n");
        headless = true;
    }
    if (frames == 0) frames = 600;
    if (!app::Runtime::Start(options)) return 1;
    if (!app::Runtime::LoadFirstScene(scene)) {
        app::Runtime::Shutdown();
        return 1;
    }
    for (int i = 0; i < frames; ++i) app::Runtime::Step(fixed_dt);
    app::Runtime::Shutdown();
    return 0;
}
