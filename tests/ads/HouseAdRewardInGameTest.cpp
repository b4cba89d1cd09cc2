// The running game with the own network's desktop library against the local
// services server: a won level's offer to triple its coins plays a rewarded
// house ad from the server; watched to its end it pays, and with the server
// down there is nothing to show and the level goes on.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "ads/AdServices.h"
#include "app/Runtime.h"
#include "levelflow/LevelSim.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/native/DesktopAdOverlay.h"
#include "platform/net/Http.h"
#include "platform/physics/Physics.h"
#include "platform/store/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "services/SavedData.h"
#include "tests/store/TempDir.h"
#include "tests/tools/LocalServices.h"
#include "tools/services/ServicesServer.h"

namespace {

using nlohmann::json;
using platform::DesktopAdOverlay;
using Pebblin::AdServices;

// Plays a shipped level to its win in a running game and then tries the coin offer on the screen
// that follows. SetUp starts the server with a trimmed configuration; each test passes
// LaunchAndWin the catalogue address it wants, which decides whether the ad library finds a
// server. From then on the game moves through Step, shared by Until, Seconds and the simulated
// player, so game frames and HTTP answers advance together. The tests read scene objects, the ad
// overlay and the stored coin total.
class HouseAdRewardInGame : public ::testing::Test {
protected:
    static constexpr float DT = 1.0f / 60.0f;

    void SetUp() override {
        platform::Log::SetEcho(false);
        // The shipped configuration with the own network alone behind the coin offer.
        json document = slidehaul_test::ShippedAppConfig();
        // Only the double_coins location is narrowed to its entries of network 17, so no other
        // network can answer the coin offer. The other locations keep what they shipped with.
        for (json& location : document["ads"])
            if (location["keyword"] == "double_coins") {
                json own = json::array();
                for (const json& ad : location["ad"])
                    if (ad["ad_network_id"] == 17) own.push_back(ad);
                own[0]["fill_rate"] = 100;
                location["ad"] = own;
            }
        std::string error;
        ASSERT_TRUE(slidehaul_test::StartLocalServices(server, root.Path(), document, false, &error)) << error;
    }
    void TearDown() override {
        // TearDown also runs after a failed assertion in SetUp or LaunchAndWin, so the runtime is
        // shut down only if it did start. It goes before the server it talks to.
        if (started) app::Runtime::Shutdown();
        server.Stop();
    }
    // A launch whose privacy answers were given before, the own network's
    // catalogue at this address; Level_001 won through its shipped solution.
    void LaunchAndWin(const std::string& catalog_url) {
        // The settings must be on disk before Runtime::Start, which is given this file. The
        // catalogue address in it is the one thing that differs between the two tests' launches.
        slidehaul_test::WriteLocalServicesSettings(server, root.File("settings.json"), false, {{"house_ads_url", catalog_url}});
        platform::RegisterPhysicsTypes();
        app::RuntimeOptions o;
        o.data_dir = root.File("data");
        o.settings_file = root.File("settings.json");
        ASSERT_TRUE(app::Runtime::Start(o));
        // Set straight after the start, so that a failure further down still leads to a shutdown.
        started = true;
        platform::Physics::InstallPicker();
        AdServices::PrivacySettingsCollected();
        ASSERT_TRUE(app::Runtime::LoadFirstScene("Level_001"));
        Until([] { return AdServices::state == AdServices::STATE_ENABLED; });
        // The simulated player moves time through the fixture's Step, so downloads go on while the
        // level is being played.
        levelflow::LevelSim sim([this](float dt) { Step(dt); }, DT);
        std::string error;
        ASSERT_TRUE(sim.WaitUntilPlayable(error)) << error;
        std::vector<levelflow::SimStep> steps;
        json solution = json::parse(std::ifstream(std::string(SLIDEHAUL_CONTENT_DIR) + "/Solutions/Level_001.json"));
        ASSERT_TRUE(levelflow::LevelSim::ParseSteps(solution["swipes"], steps, error)) << error;
        for (size_t i = 0; i < steps.size(); ++i) sim.Play(steps[i], static_cast<int>(i));
        ASSERT_TRUE(sim.Finish()["completed"].get<bool>());
        Until([] { return Shown("CompleteScreen/NoThanksButton"); });
    }
    void Step(float dt) {
        app::Runtime::Step(dt);
        // Simulated frames run as fast as the machine allows; this short wait in each gives the
        // sockets real time to deliver.
        platform::Http::Wait(1);
    }
    template <class Done>
    void Until(Done done, double seconds = 30) {
        // The condition is tested before each frame, so one that already holds costs no frame. DT
        // as a float is slightly more than 1/60, so 30 / DT is just under 1800 and is cut to 1799
        // frames.
        for (int i = 0; i < static_cast<int>(seconds / DT) && !done(); ++i) Step(DT);
        ASSERT_TRUE(done());
    }
    void Seconds(double s) {
        for (int i = 0; i < static_cast<int>(s / DT); ++i) Step(DT);
    }
    static bool Shown(const std::string& path) {
        platform::GameObject* g = platform::Engine::Find(path);
        // An object that exists but is hidden, itself or through a parent, counts as not shown.
        return g && g->ActiveInHierarchy();
    }
    static void Press(const std::string& path) {
        platform::GameObject* g = platform::Engine::Find(path);
        ASSERT_TRUE(g && g->ActiveInHierarchy()) << path;
        g->GetComponent<platform::Button>()->Click();
    }
    static int Coins() { return platform::Preferences::GetInt("total_coins", 0); }

    // Declared before the server, so the folder is destroyed after the server that works in it.
    slidehaul_test::TempDir root;
    services_server::ServicesServer server;
    bool started = false;
};

TEST_F(HouseAdRewardInGame, TheRewardedHouseAdWatchedToItsEndTriplesTheCoins) {
    LaunchAndWin(server.HouseAdsUrl());
    Until([] { return AdServices::CanShowAd("double_coins"); });
    EXPECT_EQ(server.RequestsOfKind("house_ads").size(), 4u) << "the catalogue and its three pictures, once";
    const int before = Coins();
    Press("CompleteScreen/RewardButton");
    ASSERT_TRUE(DesktopAdOverlay::IsOpen());
    EXPECT_EQ(DesktopAdOverlay::Type(), "video");
    EXPECT_EQ(DesktopAdOverlay::CountdownText(), "Reward in 15");
    // 8.5 / DT is cut to 509 frames, about 8.48 seconds, which leaves some 6.5 of the 15 and shows
    // as 7.
    Seconds(8.5);
    EXPECT_EQ(DesktopAdOverlay::CountdownText(), "Reward in 7");
    EXPECT_EQ(Coins(), before) << "nothing is paid while it plays";
    // Another 449 frames bring the total to about 15.97 seconds, past the 15 the reward needs.
    Seconds(7.5);
    ASSERT_TRUE(DesktopAdOverlay::Finished());
    Press("NativeAdOverlay/CloseButton");
    // The total was read after the win, so 150 is what the ad adds to the coins already stored.
    // The payment may take some frames after the close, hence a wait instead of a direct check.
    Until([&] { return Coins() == before + 150; }, 10);
    EXPECT_FALSE(Shown("CompleteScreen/RewardButton"));
    EXPECT_TRUE(Shown("CompleteScreen/ContinueButton"));
}

TEST_F(HouseAdRewardInGame, WithTheServerDownThereIsNothingToShowAndTheLevelGoesOn) {
    // Nothing listens on port 1 of the loopback: the connection is refused at once.
    LaunchAndWin("https://127.0.0.1:1/house-ads/creatives.json");
    const int before = Coins();
    Press("CompleteScreen/RewardButton");
    // 59 frames in which a late ad or payment would still show up in the two checks below.
    Seconds(1);
    EXPECT_FALSE(DesktopAdOverlay::IsOpen());
    EXPECT_EQ(Coins(), before);
    Press("CompleteScreen/NoThanksButton");
    Until([] { return Shown("CompleteScreen/ContinueButton"); }, 5);
}

}  // namespace
