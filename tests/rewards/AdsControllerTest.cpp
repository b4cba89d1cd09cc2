// The game's ad placements with the ad layer in its disabled state (the only
// state of this build): every request is refused and no callback ever runs.
#include <gtest/gtest.h>

#include "ads/AdsController.h"
#include "app/Runtime.h"
#include "levelflow/GameManager.h"
#include "platform/store/Preferences.h"
#include "tests/rewards/LevelFixture.h"

using Pebblin::AdServices;

TEST(AdsController, EveryRewardedPlacementIsRefusedWithoutCallingBack) {
    ASSERT_EQ(AdServices::state, AdServices::STATE_DISABLED);
    int calls = 0;
    auto cb = [&](bool) { ++calls; };
    AdsController::ShowCompleteMultiplierAd(cb);
    AdsController::ShowHintAd(cb);
    AdsController::ShowCoinAd(cb);
    AdsController::ShowStarAd(cb);
    AdsController::ShowSuitcaseAd(cb);
    EXPECT_FALSE(AdServices::ShowAd("double_coins", cb));
    EXPECT_FALSE(AdServices::CanShowAd("tool_unlock"));
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(AdServices::state, AdServices::STATE_DISABLED);
    EXPECT_FALSE(AdServices::m_onAdFinishedCallback) << "a refused request keeps no callback";
}

TEST(AdsController, BetweenScenesAttemptsEveryFourthSceneOnceThreeLevelsWerePlayed) {
    struct Case {
        int levels_played;
        std::vector<int> counts;  // scenes_count after each scene start
    };
    const Case cases[] = {
        {2, {0, 0, 0, 0, 0}},
        {3, {1, 2, 3, 0, 1, 2, 3, 0}},
    };
    for (const Case& c : cases) {
        platform::Preferences::SetInt("levels_played", c.levels_played);
        AdsController::scenes_count = 0;
        std::vector<int> seen;
        for (size_t i = 0; i < c.counts.size(); ++i) {
            AdsController::TryShowInterstilial();
            seen.push_back(AdsController::scenes_count);
        }
        EXPECT_EQ(seen, c.counts) << "levels played " << c.levels_played;
    }
    platform::Preferences::DeleteKey("levels_played");
    AdsController::scenes_count = 0;
}

// A scene's start asks for the between-scenes interstitial only on menus
// and maps: a puzzle or bonus level never counts toward it.
class SceneStartAds : public slidehaul_test::LevelFixture {};

TEST_F(SceneStartAds, OnlyMenusAndMapsCountTowardTheBetweenScenesAd) {
    platform::Preferences::SetInt("levels_played", 5);
    struct Case {
        std::string scene;
        int counted;
    };
    const Case cases[] = {
        {std::string(levelflow::GameManager::LEVELS_PATH) + "Level_001", 0},
        {"Scenes/Bonus_Levels/Bonus_Level_01", 0},
        {"Scenes/Suburbs", 1},
    };
    for (const Case& c : cases) {
        AdsController::scenes_count = 0;
        ASSERT_TRUE(app::Runtime::LoadFirstScene(c.scene)) << c.scene;
        Frames(3);
        EXPECT_EQ(AdsController::scenes_count, c.counted) << c.scene;
    }
    AdsController::scenes_count = 0;
}
