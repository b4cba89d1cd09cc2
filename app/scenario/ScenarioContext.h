// What the steps and conditions of a running scenario reach: the frame clock
// (fixed frame time, counted across restarts), the level player, the log
// lines seen so far, and the game's process state, which a restart quits
// with saving and starts again on the same data directory.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Runtime.h"

namespace levelflow {
class LevelSim;
}

namespace app::scenario {

struct LogLine {
    int frame = 0;
    std::string text;
};

struct SceneLoad {
    int frame = 0;
    std::string name, path;
};

class ScenarioContext {
public:
    // The longest wait a step may ask for, in game seconds.
    static constexpr double MAX_WAIT_SECONDS = 3600.0;

    ScenarioContext(RuntimeOptions options, std::string first_scene, float frame_time);
    ~ScenarioContext();
    ScenarioContext(const ScenarioContext&) = delete;
    ScenarioContext& operator=(const ScenarioContext&) = delete;

    // Starts the runtime (no scene yet) for a first scene (empty: the
    // scenario's); false with a message.
    bool Start(std::string& error, const std::string& scene = {});
    // Loads a scene by build index, path or level name; false with a message.
    bool LoadScene(const std::string& scene, std::string& error);
    // Quits with saving and starts again on the same data directory, then
    // loads `scene` (empty: the scenario's first scene).
    bool Restart(const std::string& scene, std::string& error);
    // A restart on a new, empty data directory: the game as first installed.
    bool RestartFresh(const std::string& scene, std::string& error);
    void Stop();

    float FrameTime() const { return dt; }
    int Frame() const { return frame; }
    double Time() const;
    int FramesFor(float seconds) const;

    void Step();
    void RunSeconds(float seconds);
    // Runs frames until `done` holds (checked before each frame) or the
    // seconds have passed; true when it held.
    bool RunUntil(const std::function<bool()>& done, float seconds);

    // Plays the current level through the pointer path.
    levelflow::LevelSim& Level();
    const std::vector<LogLine>& Log() const { return log; }
    // Every scene that became the active one, in order (a reload of the same scene too).
    const std::vector<SceneLoad>& SceneLoads() const { return scene_loads; }
    const std::string& FirstScene() const { return first_scene; }

    // Level name (Level_001), scene path or build index, as the content has it; empty when none.
    static std::string ScenePath(const std::string& scene);

private:
    void NoteSceneLoad();

    RuntimeOptions options;
    std::string first_scene;
    float dt;
    int frame = 0;
    int fresh_installs = 0;
    bool running = false;
    int log_handle = 0;
    std::vector<LogLine> log;
    std::vector<SceneLoad> scene_loads;
    int scene_handle = 0;
    std::unique_ptr<levelflow::LevelSim> level;
};

}  // namespace app::scenario
