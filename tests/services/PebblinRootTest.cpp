// The services root in the running game: one per process, the overlay
// exactly while an ad is on screen, the store written at quit and not at
// pause.
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "ads/AdService.h"
#include "ads/AdServices.h"
#include "ads/AdsController.h"
#include "app/AppPause.h"
#include "app/Runtime.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/native/SimulatedAdNetwork.h"
#include "services/SavedData.h"
#include "services/Pebblin.h"

namespace {

// Runs the whole game runtime on a temporary data folder and checks how the services root lives
// through scene loads, ads, pauses and quitting. Launch starts the runtime with a chosen first
// scene, Frames moves it on in fixed steps, and the tests then look at the static root, the state
// of the ad services and the saved file. Starting the runtime and loading the first scene are
// separate calls, so a test can look at the state between them.
constexpr float DT = 1.0f / 30.0f;

class PebblinRoot : public ::testing::Test {
protected:
    void SetUp() override { Launch(""); }
    void Launch(const std::string& first_scene) {
        // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and the
        // finished name is read back from the same string.
        std::string tmpl = (std::filesystem::temp_directory_path() / "pebblin-root-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        data_dir = tmpl;
        platform::Log::SetEcho(false);
        app::RuntimeOptions options;
        options.content_dir = SLIDEHAUL_CONTENT_DIR;
        options.data_dir = data_dir;
        options.first_scene = first_scene;
        ASSERT_TRUE(app::Runtime::Start(options));
    }
    // The runtime goes down before the folder is deleted: quitting writes the store, and in the
    // other order the old data would be back for the new launch.
    void Relaunch(const std::string& first_scene) {
        app::Runtime::Shutdown();
        std::error_code ec;
        std::filesystem::remove_all(data_dir, ec);
        Launch(first_scene);
    }
    void TearDown() override {
        // A test that shuts the runtime down itself clears running, so it is not shut down a
        // second time here. The folder goes last because the shutdown still writes into it.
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
    // Reads the file on disk and not the values in memory, so it tells whether a key was really
    // written. A file that can't be read counts as not holding the key.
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
    // Kept to compare by address: the instance must stay this very object through every load
    // below.
    Pebblin::Pebblin* live = Pebblin::Pebblin::instance;
    ASSERT_NE(live, nullptr);
    ASSERT_TRUE(app::Runtime::LoadFirstScene("Scenes/Puzzle_levels/Level_001"));
    Frames(3);
    // The session number is noted both from memory and from the store, since a second start of the
    // services could change either one.
    const int sessions = Pebblin::SavedData::session_num;
    const std::string sessions_stored = Pebblin::SavedData::GetString("session_num", "");
    int start_lines = 0;
    int listener = platform::Log::AddListener([&](platform::LogLevel, std::string_view line) {
        // The root's start writes a line with this beginning. rfind with position 0 matches only
        // at the start of a line, so a mention further in is not counted.
        if (line.rfind("Bundle ID: ", 0) == 0) ++start_lines;
    });
    // A scene that brings its own root, loaded twice.
    for (int load = 0; load < 2; ++load) {
        platform::GameObject* second = platform::Engine::CreateObject("Pebblin");
        second->AddComponent<Pebblin::Pebblin>();
        // Checked before a frame runs: adding the second component must not replace the instance
        // even for a moment.
        EXPECT_EQ(Pebblin::Pebblin::instance, live);
        // The duplicate is not gone at once; these frames give the engine time to free its object
        // before the count.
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
    // Sets the same scripted result for all networks, so the test does not depend on which one is
    // asked for the ad.
    platform::SimulatedAdNetwork::SetDefaultShow(platform::SimulatedAdNetwork::ANY_NETWORK, "",
                                                 platform::AdShowScript{platform::AdShowOutcome::WATCHED, 2.0});
    ASSERT_TRUE(app::Runtime::LoadFirstScene("Scenes/Puzzle_levels/Level_001"));
    bool finished = false;
    bool shown = false;
    // At most 900 frames, which is 30 seconds of game time, for the ad services to become ready
    // and put an ad up.
    for (int i = 0; i < 30 * 30 && !shown; ++i) {
        Frames(1);
        if (Pebblin::AdServices::state != Pebblin::AdServices::STATE_SHOWING_AD) {
            EXPECT_FALSE(Pebblin::Pebblin::adOverlay->ActiveSelf()) << "frame " << i;
        }
        // Asks once every 30 frames, about once a second, and only while the services are enabled.
        // A request that leads to no ad is simply repeated.
        if (Pebblin::AdServices::state == Pebblin::AdServices::STATE_ENABLED && i % 30 == 0)
            AdsController::ShowCompleteMultiplierAd([&](bool) { finished = true; });
        // Read after the request, so an ad that starts within the call ends the loop before the
        // overlay is compared again; the next loop checks it from the following frame on.
        shown = Pebblin::AdServices::state == Pebblin::AdServices::STATE_SHOWING_AD;
    }
    ASSERT_TRUE(shown);
    int showing_frames = 0;
    for (int i = 0; i < 30 * 40 && !finished; ++i) {
        Frames(1);
        const bool showing = Pebblin::AdServices::state == Pebblin::AdServices::STATE_SHOWING_AD;
        EXPECT_EQ(Pebblin::Pebblin::adOverlay->ActiveSelf(), showing) << "frame " << i;
        // Adds 1 for a frame with an ad and 0 otherwise. Without the count the comparison above
        // could pass on frames where no ad was showing at all.
        showing_frames += showing;
    }
    EXPECT_TRUE(finished);
    EXPECT_GT(showing_frames, 0);
    // The finish callback may come before the ad services have left the showing state, so they get
    // one more frame.
    Frames(1);
    EXPECT_NE(Pebblin::AdServices::state, Pebblin::AdServices::STATE_SHOWING_AD);
    EXPECT_FALSE(Pebblin::Pebblin::adOverlay->ActiveSelf());
}

TEST_F(PebblinRoot, QuitWritesTheStoreAtOncePauseWritesNothing) {
    Frames(2);
    // Gives the file a known state first: its time can only be read if it exists, and nothing
    // older is left waiting to be written.
    Pebblin::SavedData::Save();
    const auto before = SavedFileTime();
    Pebblin::SavedData::SetString("root_test_key", "kept");
    app::Runtime::ApplicationPause(true);
    app::Runtime::ApplicationPause(false);
    EXPECT_EQ(SavedFileTime(), before);
    // File times can be too coarse to show a quick write, so the content is checked as well.
    EXPECT_FALSE(FileHolds("root_test_key"));
    app::Runtime::Shutdown();
    // Keeps TearDown from shutting down the runtime that this test has already ended.
    running = false;
    EXPECT_TRUE(FileHolds("root_test_key"));
}

// An ad service that only notes the pauses it is told of.
class PauseNotingService : public Pebblin::AdService {
public:
    // Holds each notice in order, so both the values and the number of calls can be compared.
    std::vector<bool> pauses;
    void OnAppPause(bool paused) override { pauses.push_back(paused); }
};

TEST_F(PebblinRoot, TheIntroBringsTheRootWithTheAdsWaitingForThePrivacyAnswers) {
    Relaunch("0");
    // Started for the intro, the runtime leaves the root to the scene.
    EXPECT_EQ(Pebblin::Pebblin::instance, nullptr);
    std::vector<std::string> lines;
    int listener = platform::Log::AddListener([&](platform::LogLevel, std::string_view line) { lines.emplace_back(line); });
    // The listener is present only during this load, so lines holds the log of the first set-up
    // and nothing from the second load below.
    ASSERT_TRUE(app::Runtime::LoadFirstScene("0"));
    platform::Log::RemoveListener(listener);
    ASSERT_NE(Pebblin::Pebblin::instance, nullptr);
    EXPECT_EQ(Pebblin::Pebblin::instance->game_object->name, "Pebblin");
    EXPECT_NE(Pebblin::Pebblin::adOverlay, nullptr);
    // The waiting component is set up ahead of the root, so the ad services accepted the wait.
    EXPECT_EQ(Pebblin::AdServices::state, Pebblin::AdServices::STATE_WAITING_FOR_PRIVACY_SETTINGS);
    // Gives the index of the first line that contains the text, or -1 if none does. A smaller
    // index means an earlier line.
    auto at = [&](const std::string& text) {
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].find(text) != std::string::npos) return static_cast<int>(i);
        return -1;
    };
    // Needed for the next check: a missing line gives -1, which would pass as earlier than
    // anything. If "Bundle ID: " were missing instead, the comparison with -1 would fail by
    // itself.
    ASSERT_GE(at("AdServices.WaitForPrivacySettings: Initialized successfully!"), 0);
    EXPECT_LT(at("AdServices.WaitForPrivacySettings: Initialized successfully!"), at("Bundle ID: "));
    EXPECT_EQ(at("Failed to initialize"), -1);
    // The intro again (a second root) starts nothing and keeps the one root.
    ASSERT_TRUE(app::Runtime::LoadFirstScene("0"));
    Frames(2);
    EXPECT_EQ(platform::Engine::FindObjectsOfType<Pebblin::Pebblin>(true).size(), 1u);
}

TEST_F(PebblinRoot, AnyOtherFirstSceneRunsTheServicesWithoutWaitingForAnswers) {
    // The scenes are named in three forms, a bare level name, a number and a path, and each gets a
    // launch on an empty data folder.
    for (const std::string scene : {"Level_001", "2", "Scenes/StartMenu"}) {
        Relaunch(scene);
        ASSERT_NE(Pebblin::Pebblin::instance, nullptr) << scene;
        ASSERT_TRUE(app::Runtime::LoadFirstScene(scene)) << scene;
        // The services are already loading their configuration here, without a frame run and
        // without any stored answer.
        EXPECT_EQ(Pebblin::AdServices::state, Pebblin::AdServices::STATE_LOADING_CONFIG) << scene;
        EXPECT_EQ(platform::Engine::FindObjectsOfType<Pebblin::Pebblin>(true).size(), 1u) << scene;
    }
}

TEST_F(PebblinRoot, TheWindowsPauseAndResumeReachTheAdServicesThroughTheRoot) {
    ASSERT_TRUE(app::Runtime::LoadFirstScene("Scenes/Puzzle_levels/Level_001"));
    Frames(2);
    PauseNotingService service;
    // The list holds a plain pointer to a local object. It is taken out again before the test
    // ends, so the shutdown in TearDown does not meet a service that no longer exists.
    Pebblin::AdServices::ad_services.push_back(&service);
    app::AppPause pause;
    pause.Set(true);
    pause.Set(true);   // a second minimise event changes nothing
    pause.Set(false);
    Pebblin::AdServices::ad_services.pop_back();
    // Three calls to Set leave two notices, because the repeated pause is dropped before it
    // reaches the services.
    EXPECT_EQ(service.pauses, (std::vector<bool>{true, false}));
}

}  // namespace
