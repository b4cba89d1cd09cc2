// Wiring of one run of the game: content root, settings, data directory,
// preference store, registered component types, input and the frame loop.
// The window and renderer plug in through FrameDriver when present.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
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
    // Pins the services' draws (parental gate, A/B test, sampling, ad fill);
    // none: the device's entropy, as on a player's device.
    std::optional<uint64_t> service_seed;
    // Where the run begins (a build index, level name or path). The intro
    // brings the services root itself; for any other start, or none given,
    // Start makes the root, so the services run as they would after the intro.
    std::string first_scene;
};

class Runtime {
public:
    // Registers every component type, reads settings, opens the preference
    // store and the build order. False (with a printed reason) when it cannot.
    static bool Start(const RuntimeOptions& options);
    // A build index, a level name or a scene path. A first scene that
    // brought no services root gets one made from its template.
    static bool LoadFirstScene(const std::string& scene);
    // The scene path of a build index, level name or path; empty when the
    // content has no such scene.
    static std::string ScenePathOf(const std::string& scene);
    // The services root from its template, unless one is live.
    static void StartServices();
    // The scene path is that of build index 0.
    static bool IsIntro(const std::string& path);
    static void Step(float dt);
    // Headless runs, before each frame: waits for the answers of the
    // requests in flight, with game time standing still, so a run against a
    // server sees its answers on the same frames every time. At most
    // "headless_network_wait_ms" (default 10000) at once; a wait that runs
    // out is said once, and frames go on without waiting until nothing is in
    // flight any more.
    static void WaitForNetwork();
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
