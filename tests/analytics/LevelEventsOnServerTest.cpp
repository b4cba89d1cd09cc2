// The game's runtime against the local services server: two shipped levels
// loaded through the game's own loader and played through the real pointer
// path, and the web analytics hits the server received for their start and
// completion, in order.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "analytics/AnalyticsWrapper.h"
#include "app/Runtime.h"
#include "levelflow/GameConfig.h"
#include "levelflow/GameManager.h"
#include "levelflow/LevelSim.h"
#include "levelflow/MapType.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/net/Http.h"
#include "platform/physics/Physics.h"
#include "tests/store/TempDir.h"
#include "tools/services/ServicesServer.h"

namespace {

using nlohmann::json;

class LevelEventsOnServer : public ::testing::Test {
protected:
    static constexpr float DT = 1.0f / 60.0f;

    void SetUp() override {
        platform::Log::SetEcho(false);
        std::filesystem::create_directories(root.File("docs"));
        // The shipped configuration with a web analytics property, every install sampled in.
        json document = json::parse(std::ifstream(app::Runtime::DefaultContentDir() + "/app_config.android"));
        document["settings"]["ga_id"] = "UA-LOCAL";
        document["settings"]["ga_track_amount"] = 1.0;
        std::ofstream(root.File("docs") + "/com.pebblin.slidehaul.android.json") << document.dump();

        services_server::Options options;
        options.root = root.File("docs");
        options.certificate_dir = root.File("cert");
        std::string error;
        ASSERT_TRUE(server.Start(options, &error)) << error;
        const std::string port = std::to_string(server.Port());
        json settings = {{"app_config_primary_url", "https://primary.localhost:" + port + "/"},
                         {"app_config_secondary_url", "https://secondary.localhost:" + port + "/"},
                         {"events_base_url", server.BaseUrl()},
                         {"ga_collect_url", server.BaseUrl() + "/collect"},
                         {"http_ca_file", std::filesystem::absolute(server.CertificatePath()).string()}};
        std::ofstream(root.File("settings.json")) << settings.dump();

        platform::RegisterPhysicsTypes();
        app::RuntimeOptions o;
        o.data_dir = root.File("data");
        o.settings_file = root.File("settings.json");
        ASSERT_TRUE(app::Runtime::Start(o));
        platform::Physics::InstallPicker();
        AnalyticsWrapper::Reset();
        levelflow::GameConfig::driving_off = false;
        started = true;
    }
    void TearDown() override {
        if (started) app::Runtime::Shutdown();
        server.Stop();
    }

    // Loads level `n` through the game's own loader, as a map's level button
    // does, plays its shipped solution and runs until it is completed.
    void Win(int n) {
        const std::string level = levelflow::GameManager::GetLevelFullName(n);
        ASSERT_NE(levelflow::GameManager::itself, nullptr);
        levelflow::GameManager::itself->LoadLevel(n);
        for (int i = 0; i < 600 && platform::Engine::ActiveScene().name != level; ++i) app::Runtime::Step(DT);
        ASSERT_EQ(platform::Engine::ActiveScene().name, level);
        levelflow::LevelSim sim([](float dt) { app::Runtime::Step(dt); }, DT);
        std::string error;
        ASSERT_TRUE(sim.WaitUntilPlayable(error)) << error;
        // Each hit is its own request and a burst of them may arrive in any
        // order; a player takes longer than one request between the start
        // and the end of a level, so the test waits for the start's hit.
        ASSERT_EQ(ProgressHits(received + 1).size(), received + 1);
        ++received;
        json solution = json::parse(std::ifstream(std::string(SLIDEHAUL_CONTENT_DIR) + "/Solutions/" + level + ".json"));
        std::vector<levelflow::SimStep> steps;
        ASSERT_TRUE(levelflow::LevelSim::ParseSteps(solution["swipes"], steps, error)) << error;
        for (size_t i = 0; i < steps.size(); ++i) sim.Play(steps[i], static_cast<int>(i));
        json last = sim.Finish();
        ASSERT_TRUE(last["completed"].get<bool>()) << last.dump();
        ASSERT_EQ(ProgressHits(received + 1).size(), received + 1);
        ++received;
    }
    // Frames (with short waits on the sockets) until the server holds `count`
    // progress hits; the hits held so far either way.
    std::vector<std::string> ProgressHits(size_t count) {
        std::vector<std::string> hits;
        for (int i = 0; i < 600; ++i) {
            hits.clear();
            for (const auto& request : server.RequestsOfKind("analytics")) {
                std::string ec, ea, el;
                for (const auto& [key, value] : request.query) {
                    if (key == "ec") ec = value;
                    if (key == "ea") ea = value;
                    if (key == "el") el = value;
                }
                if (ec == "progress" && (ea == "level_started" || ea == "level_completed")) hits.push_back(ea + " " + el);
            }
            if (hits.size() >= count) break;
            app::Runtime::Step(DT);
            platform::Http::Wait(10);
        }
        return hits;
    }

    slidehaul_test::TempDir root;
    services_server::ServicesServer server;
    bool started = false;
    size_t received = 0;
};

TEST_F(LevelEventsOnServer, TwoLevelsStartAndCompleteInOrder) {
    ASSERT_TRUE(app::Runtime::LoadFirstScene(std::to_string(levelflow::MAP_TYPE::SUBURBS)));
    app::Runtime::Step(DT);
    Win(1);
    Win(2);
    const std::vector<std::string> expected = {"level_started Level_001", "level_completed Level_001",
                                               "level_started Level_002", "level_completed Level_002"};
    EXPECT_EQ(ProgressHits(expected.size()), expected);
    for (const auto& request : server.RequestsOfKind("analytics")) {
        bool has_tid = false;
        for (const auto& [key, value] : request.query) has_tid |= key == "tid" && value == "UA-LOCAL";
        EXPECT_TRUE(has_tid) << request.target;
    }
}

}  // namespace
