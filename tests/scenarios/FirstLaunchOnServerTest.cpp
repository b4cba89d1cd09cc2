// A first launch of the game against the local services server, through the
// shipped intro and start menu: the terms and the consent question come
// before anything of the ads or analytics reaches the server; once answered,
// the ad layer's requests and the web analytics hits arrive.
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "ads/AdServices.h"
#include "platform/core/Time.h"
#include "services/AppConfig.h"
#include "app/Runtime.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/net/Http.h"
#include "platform/store/OutboxJournal.h"
#include "platform/ui/Button.h"
#include "tests/store/TempDir.h"
#include "tests/tools/LocalServices.h"
#include "tools/services/ServicesServer.h"

namespace {

using nlohmann::json;

class FirstLaunchOnServer : public ::testing::Test {
protected:
    static constexpr float DT = 1.0f / 60.0f;

    void SetUp() override {
        platform::Log::SetEcho(false);
        std::string error;
        ASSERT_TRUE(slidehaul_test::StartLocalServices(server, root.Path(), slidehaul_test::AppConfigWithWebAnalytics(),
                                                       true, &error))
            << error;
        slidehaul_test::WriteLocalServicesSettings(server, root.File("settings.json"));
        Launch();
    }
    void TearDown() override {
        if (started) app::Runtime::Shutdown();
        server.Stop();
    }
    void Launch() {
        app::RuntimeOptions o;
        o.data_dir = root.File("data");
        o.settings_file = root.File("settings.json");
        o.first_scene = "0";
        ASSERT_TRUE(app::Runtime::Start(o));
        started = true;
        ASSERT_TRUE(app::Runtime::LoadFirstScene("0"));
    }
    // Frames, with short waits on the sockets, until `done` or the game seconds pass.
    static bool RunUntil(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / DT); ++i) {
            if (done()) return true;
            app::Runtime::Step(DT);
            platform::Http::Wait(2);
        }
        return done();
    }
    static bool Shown(const std::string& path) {
        platform::GameObject* g = platform::Engine::Find(path, true);
        return g && g->ActiveInHierarchy();
    }
    static void Press(const std::string& path) {
        platform::GameObject* g = platform::Engine::Find(path, true);
        ASSERT_TRUE(g && g->ActiveInHierarchy()) << path;
        g->GetComponent<platform::Button>()->Click();
    }
    // Kinds of every request the server received, but the configuration's.
    std::vector<std::string> Reported() const {
        std::vector<std::string> kinds;
        for (const auto& request : server.Requests())
            if (request.kind != "config") kinds.push_back(request.kind + " " + request.path);
        return kinds;
    }
    bool Received(const std::string& kind) const { return !server.RequestsOfKind(kind).empty(); }

    slidehaul_test::TempDir root;
    services_server::ServicesServer server;
    bool started = false;
};

TEST_F(FirstLaunchOnServer, TermsAndConsentComeBeforeAnyAdOrAnalyticsRequest) {
    ASSERT_TRUE(RunUntil([] { return Shown("PrivacyPopups/TermsPopup/Panel/AgreeButton"); }, 8.0f));
    // The configuration arrived meanwhile; a parent takes a while to read.
    ASSERT_TRUE(RunUntil([this] { return Received("config"); }, 5.0f));
    RunUntil([] { return false; }, 3.0f);
    EXPECT_EQ(Reported(), std::vector<std::string>{});
    EXPECT_EQ(Pebblin::AdServices::state, Pebblin::AdServices::STATE_WAITING_FOR_PRIVACY_SETTINGS);

    Press("PrivacyPopups/TermsPopup/Panel/AgreeButton");
    ASSERT_TRUE(RunUntil([] { return Shown("PrivacyPopups/ConsentPopup/Panel/NoButton"); }, 3.0f));
    RunUntil([] { return false; }, 1.0f);
    EXPECT_EQ(Reported(), std::vector<std::string>{});

    Press("PrivacyPopups/ConsentPopup/Panel/NoButton");
    ASSERT_TRUE(RunUntil([this] { return Received("analytics") && Received("tracker"); }, 20.0f))
        << "seen: " << ::testing::PrintToString(Reported());
    EXPECT_TRUE(Shown("Canvas/PlayButton"));

    // A relaunch asks nothing and reports from the start.
    app::Runtime::Shutdown();
    started = false;
    const size_t before = Reported().size();
    Launch();
    ASSERT_TRUE(RunUntil([] { return Shown("Canvas/PlayButton"); }, 8.0f));
    EXPECT_FALSE(Shown("PrivacyPopups/TermsPopup"));
    EXPECT_TRUE(RunUntil([&] { return Reported().size() > before; }, 10.0f));
}

TEST_F(FirstLaunchOnServer, HeadlessFramesWaitForTheServerWithGameTimeStandingStill) {
    // The launch of SetUp asked for the configuration at once; this one answers late.
    app::Runtime::Shutdown();
    started = false;
    std::filesystem::remove_all(root.File("data"));
    services_server::Behaviour slow;
    slow.delay_ms = 300;
    server.SetBehaviour(slow);
    Launch();
    ASSERT_EQ(Pebblin::AppConfig::state, Pebblin::AppConfig::STATE_LOADING);
    const double start = platform::Time::time;
    for (int i = 0; i < 3; ++i) {
        app::Runtime::WaitForNetwork();
        app::Runtime::Step(DT);
    }
    EXPECT_EQ(Pebblin::AppConfig::state, Pebblin::AppConfig::STATE_LOADED);
    EXPECT_EQ(Pebblin::AppConfig::loaded_source, "primary");
    EXPECT_NEAR(platform::Time::time - start, 3 * DT, 1e-4) << "three frames of game time, however long the server took";
}

TEST_F(FirstLaunchOnServer, AQuitRightAfterConsentDeliversEveryQueuedRequest) {
    ASSERT_TRUE(RunUntil([] { return Shown("PrivacyPopups/TermsPopup/Panel/AgreeButton"); }, 8.0f));
    ASSERT_TRUE(RunUntil([this] { return Received("config"); }, 5.0f));
    Press("PrivacyPopups/TermsPopup/Panel/AgreeButton");
    ASSERT_TRUE(RunUntil([] { return Shown("PrivacyPopups/ConsentPopup/Panel/NoButton"); }, 3.0f));
    Press("PrivacyPopups/ConsentPopup/Panel/NoButton");
    // Two frames, and the player quits.
    app::Runtime::Step(DT);
    app::Runtime::Step(DT);
    app::Runtime::Shutdown();
    started = false;

    platform::OutboxJournal journal;
    ASSERT_TRUE(journal.Open(root.File("data") + "/outbox.sqlite"));
    EXPECT_EQ(journal.Size(), 0u) << "left for the next launch: " << (journal.Size() ? journal.Entries()[0].url : "");
    // The hits held for the answers: the loader's screen view, the
    // configuration's and the start's events.
    EXPECT_GE(server.Received("analytics").size(), 5u) << "seen: " << ::testing::PrintToString(Reported());
    for (const auto& request : server.Requests()) EXPECT_FALSE(request.duplicate) << request.target;
}

}  // namespace
