// The game's ad placements with the ad layer in its disabled state (the only
// state of this build): every request is refused and no callback ever runs.
#include <gtest/gtest.h>

#include "ads/AdsController.h"
#include "platform/store/Preferences.h"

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
