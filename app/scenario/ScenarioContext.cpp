/*
 * Runs the game's runtime for one scenario: starts, restarts and stops it, loads scenes and
 * advances it frame by frame. Every frame goes through Step, whether a wait or the level player
 * asks for it, so the frame count and the list of scene loads stay in step with the game. The
 * frame count, the log and the scene loads carry on across restarts, while the runtime, the level
 * player and the log listener are made anew.
 */
#include "app/scenario/ScenarioContext.h"

#include <cassert>
#include <cmath>
#include <filesystem>

#include "app/scenario/ProcessState.h"
#include "levelflow/BuildOrder.h"
#include "levelflow/GameManager.h"
#include "levelflow/LevelSim.h"
#include "platform/content/Resources.h"
#include "platform/core/Engine.h"
#include "workshop/BoardCheck.h"
#include "platform/core/Log.h"

namespace app::scenario {

ScenarioContext::ScenarioContext(RuntimeOptions runtime_options, std::string scene, float frame_time)
    : options(std::move(runtime_options)), first_scene(std::move(scene)), dt(frame_time) {}

ScenarioContext::~ScenarioContext() { Stop(); }

bool ScenarioContext::Start(std::string& error, const std::string& scene) {
    // Must come before Runtime::Start, so the runtime comes up on the starting values.
    ResetProcessState();
    // The intro brings the services root; for any other first scene the
    // runtime starts them, so the setup finds the stores open.
    options.first_scene = scene.empty() ? first_scene : scene;
    if (!Runtime::Start(options)) {
        error = "the game's runtime did not start";
        return false;
    }
    running = true;
    // Scenarios run frame by frame alike every time.
    workshop::BoardCheck::frame_locked = true;
    ApplyContentSwitches();
    // The listener holds this object, so Stop has to remove it. Each line is stamped with the
    // frames completed so far.
    log_handle = platform::Log::AddListener([this](platform::LogLevel, std::string_view line) { log.push_back({frame, std::string(line)}); });
    // The player's own time argument is ignored: each of its steps is one frame of the fixed
    // length.
    level = std::make_unique<levelflow::LevelSim>([this](float) { Step(); }, dt);
    return true;
}

std::string ScenarioContext::ScenePath(const std::string& scene) { return levelflow::BuildOrder::Content().Resolve(scene); }

bool ScenarioContext::LoadScene(const std::string& scene, std::string& error) {
    std::string path = ScenePath(scene);
    if (path.empty()) {
        error = "no scene " + scene + " in the content (a build index, a scene path or a level name)";
        return false;
    }
    // Between frames a load happens at once.
    platform::Engine::LoadScene(path);
    Runtime::StartServices();
    // The intro has just opened the saved data the open-world group lives in.
    if (Runtime::IsIntro(path)) ApplyContentSwitches();
    // Forgetting the last handle makes NoteSceneLoad record this load even if the new scene's
    // handle equals the previous one.
    scene_handle = 0;
    NoteSceneLoad();
    return true;
}

bool ScenarioContext::Restart(const std::string& scene, std::string& error) {
    Stop();
    return Start(error, scene) && LoadScene(scene.empty() ? first_scene : scene, error);
}

bool ScenarioContext::RestartFresh(const std::string& scene, std::string& error) {
    Stop();
    std::error_code ec;
    // The suffix is added to the current path, so "data" becomes "data_fresh1" and then
    // "data_fresh1_fresh2". A later plain Restart stays on the newest directory.
    options.data_dir += "_fresh" + std::to_string(++fresh_installs);
    std::filesystem::create_directories(options.data_dir, ec);
    if (ec) {
        error = "cannot make " + options.data_dir + ": " + ec.message();
        return false;
    }
    return Start(error, scene) && LoadScene(scene.empty() ? first_scene : scene, error);
}

// The running flag makes a second call, or the destructor after an explicit Stop, do nothing. The
// listener goes before the shutdown, so lines logged while quitting are not in the log that
// conditions read.
void ScenarioContext::Stop() {
    if (!running) return;
    level.reset();
    platform::Log::RemoveListener(log_handle);
    log_handle = 0;
    // The runtime's shutdown is the game's quit: it saves the saved data and flushes preferences.
    Runtime::Shutdown();
    running = false;
}

// Rounded to milliseconds for output: frame 1 at 1/60 s gives 0.017.
double ScenarioContext::Time() const { return std::round(frame * static_cast<double>(dt) * 1000.0) / 1000.0; }

// Rounds to the nearest frame: at 0.02 s a frame, 0.5 s is 25 frames and 0.005 s is none.
int ScenarioContext::FramesFor(float seconds) const { return static_cast<int>(seconds / dt + 0.5f); }

void ScenarioContext::Step() {
    Runtime::WaitForNetwork();
    Runtime::Step(dt);
    // Counted after the runtime's step, so a log line written during the first step has frame 0,
    // while a scene load noticed after it has frame 1.
    ++frame;
    NoteSceneLoad();
}

void ScenarioContext::NoteSceneLoad() {
    const platform::SceneInfo& scene = platform::Engine::ActiveScene();
    if (scene.handle == scene_handle) return;
    scene_handle = scene.handle;
    scene_loads.push_back({frame, scene.name, scene.path});
}

void ScenarioContext::RunSeconds(float seconds) {
    for (int i = 0, n = FramesFor(seconds); i < n; ++i) Step();
}

bool ScenarioContext::RunUntil(const std::function<bool()>& done, float seconds) {
    for (int i = 0, n = FramesFor(seconds); i < n; ++i) {
        if (done()) return true;
        Step();
    }
    // The check after the last frame lets a condition met by that frame count, and gives a wait of
    // zero frames its one check.
    return done();
}

levelflow::LevelSim& ScenarioContext::Level() {
    assert(level && "the level player exists between Start and Stop");
    return *level;
}

}  // namespace app::scenario
