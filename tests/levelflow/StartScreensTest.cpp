/*
 * Covers what surrounds play: which driving group a player is put in, when leaving a scene counts
 * as a quit, and how the intro hands over to the start menu. The group is kept in SavedData, so
 * the test writes it by hand and asks Decide again, also after a relaunch. The scene tests load a
 * scene, act or let time pass, and then read the analytics list or the active scene.
 */
#include <gtest/gtest.h>

#include "analytics/AnalyticsWrapper.h"
#include "levelflow/DrivingGroup.h"
#include "levelflow/GameConfig.h"
#include "levelflow/GameManager.h"
#include "platform/core/Engine.h"
#include "services/SavedData.h"
#include "tests/rewards/LevelFixture.h"

namespace {

using levelflow::DrivingGroup;
using levelflow::GameConfig;
using levelflow::GameManager;
using Pebblin::SavedData;

class StartScreens : public slidehaul_test::LevelFixture {
protected:
    int Sent(const std::string& name) const {
        int n = 0;
        for (const auto& e : AnalyticsWrapper::sent) n += e.name == name;
        return n;
    }
    void LoadScene(const std::string& path) {
        ASSERT_TRUE(app::Runtime::LoadFirstScene(path));
        // After two frames the path is checked again, so a scene that at once moves on to another
        // fails here.
        Frames(2);
        ASSERT_EQ(platform::Engine::ActiveScene().path, path);
    }
};

TEST_F(StartScreens, TheOpenWorldGroupIsDecidedOnceAndKept) {
    SavedData::DeleteKey(DrivingGroup::TEST_DRIVING_KEY);
    // Decide returns true when driving is off, so false here means the open world is on.
    EXPECT_FALSE(DrivingGroup::Decide());
    EXPECT_EQ(SavedData::GetString(DrivingGroup::TEST_DRIVING_KEY, ""), "on") << "a first launch joins the open-world group";

    SavedData::SetString(DrivingGroup::TEST_DRIVING_KEY, "off");
    EXPECT_TRUE(DrivingGroup::Decide());
    EXPECT_TRUE(GameConfig::driving_off);
    Relaunch();
    EXPECT_TRUE(DrivingGroup::Decide()) << "a stored off holds on every launch";

    SavedData::SetString(DrivingGroup::TEST_DRIVING_KEY, "on");
    // The argument overrides the stored group for this call alone: "on" stays stored, and the
    // plain call below returns false again.
    EXPECT_TRUE(DrivingGroup::Decide(true)) << "content without area maps turns it off for the run";
    EXPECT_EQ(SavedData::GetString(DrivingGroup::TEST_DRIVING_KEY, ""), "on") << "without changing the player's group";
    EXPECT_FALSE(DrivingGroup::Decide());
}

TEST_F(StartScreens, OnlyLeavingAPuzzleLevelUnfinishedIsAQuit) {
    LoadScene("Scenes/StartMenu");
    ASSERT_NE(GameManager::itself, nullptr);
    // Reset after the load, so the counts cover only what BackToMap sends.
    AnalyticsWrapper::Reset();
    GameManager::itself->BackToMap();
    EXPECT_EQ(Sent("level_quit"), 0) << "the start menu's play button quits no level";
    EXPECT_EQ(GameManager::itself->next_scene_num, 2);

    Load("Level_002");
    AnalyticsWrapper::Reset();
    GameManager::itself->BackToMap();
    ASSERT_EQ(Sent("level_quit"), 1);
    for (const auto& e : AnalyticsWrapper::sent)
        if (e.name == "level_quit") {
            EXPECT_EQ(e.args, std::vector<std::string>{"Level_002"});
        }
}

TEST_F(StartScreens, TheIntroOpensTheStartMenuOnceItsSoundHasEnded) {
    LoadScene("Scenes/Intro");
    // 1.5 s is short of the 2.2 s sound, and one more second makes 2.5 s, just past it. The last
    // second shows that the start menu then stays.
    Seconds(1.5f);
    EXPECT_EQ(platform::Engine::ActiveScene().path, "Scenes/Intro") << "the opening sound lasts 2.2 s";
    Seconds(1.0f);
    EXPECT_EQ(platform::Engine::ActiveScene().path, "Scenes/StartMenu");
    Seconds(1.0f);
    EXPECT_EQ(platform::Engine::ActiveScene().path, "Scenes/StartMenu");
}

}  // namespace
