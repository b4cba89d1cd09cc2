// Wiring of one run of the game: content root, settings, data directory,
// preference store, registered component types, input and the frame loop.
// The window and renderer plug in through FrameDriver when present.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/content/ContentLoader.h"
#include "platform/input/ScriptedInput.h"

namespace app {

struct RuntimeOptions {
    std::string content_dir;
    std::string data_dir;
    std::string settings_file;
    std::string trace_file;
    std::string input_file;
    bool trace_lifecycle = false;
    uint32_t seed = 1;
};

class Runtime {
public:
    // Registers every component type, reads settings, opens the preference
    // store and the build order. False (with a printed reason) when it cannot.
    static bool Start(const RuntimeOptions& options);
    // A build index or a scene path.
    static bool LoadFirstScene(const std::string& scene);
    static void Step(float dt);
    // The app leaves (true) or regains (false) the foreground.
    static void ApplicationPause(bool paused);
    static void Shutdown();
    // A headless run whose saves did not all reach the disk fails: 1 (with
    // the reason on stderr) when `status` was 0, else `status`.
    static int WithSaveStatus(int status);
    static platform::ContentLoader& Content();
    static std::string DefaultContentDir();
};

// Every component type of the engine layer and the game.
void RegisterAllTypes();

}  // namespace app
