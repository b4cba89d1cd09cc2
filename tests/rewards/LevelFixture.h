// Runs the game's runtime headless on a fresh data directory, loads a
// shipped level and steps it with a fixed frame time. Collects the platform
// log. Shared by the reward and hint tests.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analytics/AnalyticsWrapper.h"
#include "app/Runtime.h"
#include "board/TruckPlatform.h"
#include "levelflow/GameConfig.h"
#include "levelflow/GameManager.h"
#include "levelflow/LevelSim.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Physics.h"

namespace slidehaul_test {

class LevelFixture : public ::testing::Test {
protected:
    static constexpr float DT = 1.0f / 60.0f;

    void SetUp() override {
        platform::Log::SetEcho(false);
        static int counter = 0;
        dir = std::filesystem::temp_directory_path() /
              ("slidehaul_level_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        // A run that crashed leaves its directory behind; a later process
        // with the same id must not start from that one's saved progress.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        StartRuntime();
    }
    void TearDown() override {
        StopRuntime();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    void StartRuntime() {
        platform::RegisterPhysicsTypes();
        app::RuntimeOptions o;
        o.data_dir = dir.string();
        ASSERT_TRUE(app::Runtime::Start(o));
        platform::Physics::InstallPicker();
        log_handle = platform::Log::AddListener([this](platform::LogLevel, std::string_view line) { log.emplace_back(line); });
        AnalyticsWrapper::Reset();
        levelflow::GameConfig::driving_off = false;
        running = true;
    }
    void StopRuntime() {
        if (!running) return;
        platform::Log::RemoveListener(log_handle);
        app::Runtime::Shutdown();
        running = false;
    }
    // What a restart of the game does: the same data directory, a new process state.
    void Relaunch() {
        StopRuntime();
        StartRuntime();
    }

    // Loads a level and runs until it accepts play.
    void Load(const std::string& level) {
        ASSERT_TRUE(app::Runtime::LoadFirstScene(levelflow::GameManager::LEVELS_PATH + level));
        sim = std::make_unique<levelflow::LevelSim>([](float dt) { app::Runtime::Step(dt); }, DT);
        std::string error;
        ASSERT_TRUE(sim->WaitUntilPlayable(error)) << error;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) app::Runtime::Step(DT);
    }
    void Seconds(float s) { Frames(static_cast<int>(s / DT + 0.5f)); }

    nlohmann::json Swipe(const std::string& object, const std::string& dir_name) {
        levelflow::SimStep s;
        s.kind = levelflow::SimStep::SWIPE;
        s.object = object;
        s.swipe = dir_name;
        float px = levelflow::LevelSim::SWIPE_PIXELS;
        s.drag = dir_name == "right" ? platform::Vec2{px, 0} : dir_name == "left" ? platform::Vec2{-px, 0}
               : dir_name == "up"    ? platform::Vec2{0, px} : platform::Vec2{0, -px};
        return sim->Play(s, step_index++);
    }

    int Count(const std::string& line) const { return static_cast<int>(std::count(log.begin(), log.end(), line)); }
    template <class T>
    static T* Find(const std::string& path) {
        platform::GameObject* g = platform::Engine::Find(path, true);
        return g ? g->GetComponent<T>() : nullptr;
    }

    std::filesystem::path dir;
    std::vector<std::string> log;
    std::unique_ptr<levelflow::LevelSim> sim;
    int step_index = 0;
    int log_handle = 0;
    bool running = false;
};

}  // namespace slidehaul_test
