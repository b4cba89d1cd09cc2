// The services root in the running game: one per process, the overlay
// exactly while an ad is on screen, the store written at quit and not at
// pause.
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "ads/AdServices.h"
#include "ads/AdsController.h"
#include "app/Runtime.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/native/SimulatedAdNetwork.h"
#include "services/SavedData.h"
#include "services/Pebblin.h"

namespace {

constexpr float DT = 1.0f / 30.0f;

class PebblinRoot : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (std::filesystem::temp_directory_path() / "pebblin-root-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        data_dir = tmpl;
        platform::Log::SetEcho(false);
        app::RuntimeOptions options;
        options.content_dir = SLIDEHAUL_CONTENT_DIR;
        options.data_dir = data_dir;
        ASSERT_TRUE(app::Runtime::Start(options));
    }
    void TearDown() override {
        if (running) app::Runtime::Shutdown();
        std::error_code ec;
        std::filesystem::remove_all(data_dir, ec);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) app::Runtime::Step(DT);
    }
    std::filesystem::file_time_type SavedFileTime() {
        return std::filesystem::last_write_time(Pebblin::SavedData::MainPath());
    }
    static bool FileHolds(const std::string& key) {
        auto read = Pebblin::SavedData::ReadSavedData(Pebblin::SavedData::MainPath());
        if (!read) return false;
        for (const auto& pair : read->pairs)
            if (pair.k == key) return true;
        return false;
    }
    std::string data_dir;
    bool running = true;
};

TEST_F(PebblinRoot, ASecondRootInAReloadedSceneIsRemovedWithoutStartingTheServicesAgain) {
    Pebblin::Pebblin* live = Pebblin::Pebblin::instance;
    ASSERT_NE(live, nullptr);
    ASSERT_TRUE(app::Runtime::LoadFirstScene("Scenes/Puzzle_levels/Level_001"));
    Frames(3);
    const int sessions = Pebblin::SavedData::session_num;
    const std::string sessions_stored = Pebblin::SavedData::GetString("session_num", "");
    int start_lines = 0;
    int listener = platform::Log::AddListener([&](platform::LogLevel, std::string_view line) {
        if (line.rfind("Bundle ID: ", 0) == 0) ++start_lines;
    });
    // A scene that brings its own root, loaded twice.
    for (int load = 0; load < 2; ++load) {
        platform::GameObject* second = platform::Engine::CreateObject("Pebblin");
        second->AddComponent<Pebblin::Pebblin>();
        EXPECT_EQ(Pebblin::Pebblin::instance, live);
        Frames(2);
        // The second root's object is freed by now; only the live root is left.
        EXPECT_EQ(platform::Engine::FindObjectsOfType<Pebblin::Pebblin>(true).size(), 1u);
        ASSERT_TRUE(app::Runtime::LoadFirstScene("Scenes/Puzzle_levels/Level_001"));
        Frames(2);
    }
    platform::Log::RemoveListener(listener);
    EXPECT_EQ(start_lines, 0);
    EXPECT_EQ(Pebblin::Pebblin::instance, live);
    EXPECT_EQ(platform::Engine::FindObjectsOfType<Pebblin::Pebblin>(true).size(), 1u);
    EXPECT_EQ(Pebblin::SavedData::session_num, sessions);
    EXPECT_EQ(Pebblin::SavedData::GetString("session_num", ""), sessions_stored);
}

TEST_F(PebblinRoot, TheOverlayIsUpExactlyWhileTheAdServicesShowAnAd) {
    ASSERT_NE(Pebblin::Pebblin::adOverlay, nullptr);
    platform::SimulatedAdNetwork::SetDefaultShow(platform::SimulatedAdNetwork::ANY_NETWORK, "",
                                                 platform::AdShowScript{platform::AdShowOutcome::WATCHED, 2.0});
    ASSERT_TRUE(app::Runtime::LoadFirstScene("Scenes/Puzzle_levels/Level_001"));
    bool finished = false;
    bool shown = false;
    for (int i = 0; i < 30 * 30 && !shown; ++i) {
        Frames(1);
        if (Pebblin::AdServices::state != Pebblin::AdServices::STATE_SHOWING_AD)
            EXPECT_FALSE(Pebblin::Pebblin::adOverlay->ActiveSelf()) << "frame " << i;
        if (Pebblin::AdServices::state == Pebblin::AdServices::STATE_ENABLED && i % 30 == 0)
            AdsController::ShowCompleteMultiplierAd([&](bool) { finished = true; });
        shown = Pebblin::AdServices::state == Pebblin::AdServices::STATE_SHOWING_AD;
    }
    ASSERT_TRUE(shown);
    int showing_frames = 0;
    for (int i = 0; i < 30 * 40 && !finished; ++i) {
        Frames(1);
        const bool showing = Pebblin::AdServices::state == Pebblin::AdServices::STATE_SHOWING_AD;
        EXPECT_EQ(Pebblin::Pebblin::adOverlay->ActiveSelf(), showing) << "frame " << i;
        showing_frames += showing;
    }
    EXPECT_TRUE(finished);
    EXPECT_GT(showing_frames, 0);
    Frames(1);
    EXPECT_NE(Pebblin::AdServices::state, Pebblin::AdServices::STATE_SHOWING_AD);
    EXPECT_FALSE(Pebblin::Pebblin::adOverlay->ActiveSelf());
}

TEST_F(PebblinRoot, QuitWritesTheStoreAtOncePauseWritesNothing) {
    Frames(2);
    Pebblin::SavedData::Save();
    const auto before = SavedFileTime();
    Pebblin::SavedData::SetString("root_test_key", "kept");
    app::Runtime::ApplicationPause(true);
    app::Runtime::ApplicationPause(false);
    EXPECT_EQ(SavedFileTime(), before);
    EXPECT_FALSE(FileHolds("root_test_key"));
    app::Runtime::Shutdown();
    running = false;
    EXPECT_TRUE(FileHolds("root_test_key"));
}

}  // namespace
