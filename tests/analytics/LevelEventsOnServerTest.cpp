// The game's runtime against the local services server: two shipped levels
// loaded through the game's own loader and played through the real pointer
// path, and the web analytics hits the server received for their start and
// completion, in order.
#include <unistd.h>

#include <cctype>
#include <cstring>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "ads/AdServices.h"
#include "analytics/AnalyticsConsent.h"
#include "analytics/AnalyticsWrapper.h"
#include "analytics/GoogleAnalytics.h"
#include "app/Runtime.h"
#include "levelflow/GameConfig.h"
#include "levelflow/GameManager.h"
#include "levelflow/LevelSim.h"
#include "levelflow/MapType.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/net/Http.h"
#include "platform/physics/Physics.h"
#include "services/SavedData.h"
#include "tests/store/TempDir.h"
#include "tests/tools/LocalServices.h"
#include "tools/services/ServicesServer.h"

namespace {

using nlohmann::json;

class LevelEventsOnServer : public ::testing::Test {
protected:
    static constexpr float DT = 1.0f / 60.0f;

    void SetUp() override {
        platform::Log::SetEcho(false);
        std::string error;
        ASSERT_TRUE(slidehaul_test::StartLocalServices(server, root.Path(), slidehaul_test::AppConfigWithWebAnalytics(),
                                                       false, &error))
            << error;
        slidehaul_test::WriteLocalServicesSettings(server, root.File("settings.json"));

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
    // does, plays its shipped solution and runs until it is completed. While
    // the privacy answers are awaited (`held`) no hit is waited for.
    void Win(int n, bool held = false) {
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
        if (!held) {
            ASSERT_EQ(ProgressHits(received + 1).size(), received + 1);
            ++received;
        }
        json solution = json::parse(std::ifstream(std::string(SLIDEHAUL_CONTENT_DIR) + "/Solutions/" + level + ".json"));
        std::vector<levelflow::SimStep> steps;
        ASSERT_TRUE(levelflow::LevelSim::ParseSteps(solution["swipes"], steps, error)) << error;
        for (size_t i = 0; i < steps.size(); ++i) sim.Play(steps[i], static_cast<int>(i));
        json last = sim.Finish();
        ASSERT_TRUE(last["completed"].get<bool>()) << last.dump();
        if (held) return;
        ASSERT_EQ(ProgressHits(received + 1).size(), received + 1);
        ++received;
    }
    // Every request but the configuration's: what analytics sent.
    std::vector<services_server::Request> AnalyticsRequests() const {
        std::vector<services_server::Request> sent;
        for (const auto& request : server.Requests())
            if (request.kind != "config") sent.push_back(request);
        return sent;
    }
    static std::string QueryValue(const services_server::Request& request, const std::string& key) {
        for (const auto& [k, value] : request.query)
            if (k == key) return value;
        return "";
    }
    // Every value percent-encoded: nothing but unreserved characters, the
    // query's own separators and well-formed escapes.
    static bool WellEncoded(const std::string& target) {
        for (size_t i = 0; i < target.size(); ++i) {
            const unsigned char c = static_cast<unsigned char>(target[i]);
            if (std::isalnum(c) || std::strchr("-._~/?&=", c)) continue;
            if (c == '%' && i + 2 < target.size() && std::isxdigit(static_cast<unsigned char>(target[i + 1])) &&
                std::isxdigit(static_cast<unsigned char>(target[i + 2]))) {
                i += 2;
                continue;
            }
            return false;
        }
        return true;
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
    for (const auto& request : AnalyticsRequests()) EXPECT_TRUE(WellEncoded(request.target)) << request.target;
}

// A first launch whose game asks to wait for the privacy answers: the first
// level is played before they are given and nothing of analytics leaves;
// once given, its hits go out with the time they waited, then the second
// level's as they happen.
class LevelEventsBeforeConsent : public LevelEventsOnServer {
protected:
    void SetUp() override {
        Pebblin::AdServices::Reset();
        Pebblin::AdServices::WaitForPrivacySettings(false);
        LevelEventsOnServer::SetUp();
    }
};

TEST_F(LevelEventsBeforeConsent, NothingLeavesBeforeTheAnswersThenEverythingInOrder) {
    ASSERT_TRUE(app::Runtime::LoadFirstScene(std::to_string(levelflow::MAP_TYPE::SUBURBS)));
    app::Runtime::Step(DT);
    Win(1, true);
    for (int i = 0; i < 60; ++i) {
        app::Runtime::Step(DT);
        platform::Http::Wait(5);
    }
    EXPECT_TRUE(AnalyticsRequests().empty()) << AnalyticsRequests().front().target;
    EXPECT_GT(Pebblin::AnalyticsConsent::Held() + Pebblin::GoogleAnalytics::url_stack.size(), 0u);

    // What the privacy pop-ups do with the player's answer.
    Pebblin::AdServices::SetDataCollectionConsent(false);
    Pebblin::AdServices::PrivacySettingsCollected();
    Pebblin::SavedData::SetInt("personalized_data_consent", 0);
    Pebblin::SavedData::SetInt("show_privacy_popup", 0);
    std::vector<std::string> first = ProgressHits(2);
    ASSERT_EQ(first.size(), 2u);
    received = 2;
    // Released together, they may arrive in either order; their queue times tell the order they were made in.
    std::vector<services_server::Request> held_hits;
    for (const auto& request : server.RequestsOfKind("analytics"))
        if (QueryValue(request, "ec") == "progress") held_hits.push_back(request);
    ASSERT_EQ(held_hits.size(), 2u);
    std::sort(held_hits.begin(), held_hits.end(), [](const auto& a, const auto& b) {
        return std::stol(QueryValue(a, "qt")) > std::stol(QueryValue(b, "qt"));
    });
    EXPECT_EQ(QueryValue(held_hits[0], "ea") + " " + QueryValue(held_hits[0], "el"), "level_started Level_001");
    EXPECT_EQ(QueryValue(held_hits[1], "ea") + " " + QueryValue(held_hits[1], "el"), "level_completed Level_001");

    Win(2);
    const std::vector<std::string> all = ProgressHits(4);
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(all.begin() + 2, all.end()),
              (std::vector<std::string>{"level_started Level_002", "level_completed Level_002"}));
    for (const auto& request : AnalyticsRequests()) EXPECT_TRUE(WellEncoded(request.target)) << request.target;
}

}  // namespace
