// The coin and star display of a level: totals never below zero, flying
// icons that save when created and count on the label when they arrive.
#include <gtest/gtest.h>

#include "levelflow/CoinFlying.h"
#include "levelflow/ProgressCont.h"
#include "platform/audio/Audio.h"
#include "platform/core/Screen.h"
#include "platform/store/Preferences.h"
#include "platform/ui/Label.h"
#include "tests/rewards/LevelFixture.h"

using levelflow::CoinFlying;
using levelflow::ProgressCont;
using platform::Preferences;

namespace {

// Each test starts with 7 coins and 4 stars saved, and the expected numbers below build on these.
class ProgressContTest : public slidehaul_test::LevelFixture {
protected:
    void SetUp() override {
        // The base set-up must come first, since it starts the runtime on an empty data directory.
        // The totals are stored before Load because the display reads them when the level starts.
        LevelFixture::SetUp();
        platform::Audio::RegisterClip({"flying_coin", 0.3f});
        platform::Audio::RegisterClip({"collect_coin", 0.2f});
        Preferences::SetInt("total_coins", 7);
        Preferences::SetInt("total_stars", 4);
        Load("Level_001");
        p = ProgressCont::itself;
        ASSERT_NE(p, nullptr);
        // Drops the sounds played while loading, so the tests count only their own.
        platform::Audio::TakePlayed();
    }
    void TearDown() override {
        // The height is static and outlasts the runtime, so it is put back even for a test that
        // failed midway.
        platform::Screen::height = platform::Screen::REFERENCE_HEIGHT;
        LevelFixture::TearDown();
    }
    static size_t Flying() { return platform::Engine::FindObjectsOfType<CoinFlying>().size(); }
    // Taking the list also empties it: each call counts only sounds since the last one, and sounds
    // of other clips in that span are lost to later calls.
    static int Played(const std::string& clip) {
        auto played = platform::Audio::TakePlayed();
        return static_cast<int>(std::count(played.begin(), played.end(), clip));
    }
    ProgressCont* p = nullptr;
};

TEST_F(ProgressContTest, ShowsTheSavedTotalsAtStart) {
    EXPECT_EQ(p->coin_text->text, "7");
    EXPECT_EQ(p->star_text->text, "4");
    EXPECT_EQ(p->coin_number, 7);
    EXPECT_EQ(p->star_number, 4);
    EXPECT_FALSE(p->broke_stuff);
}

TEST_F(ProgressContTest, CoinsNeverGoBelowZero) {
    // The cases build on each other from 7 coins: 7 - 3 = 4, then 4 - 10 stops at 0, then 0 + 5 =
    // 5. The last shows that no debt is carried over.
    struct Case {
        int change, saved, shown;
    };
    for (Case c : {Case{-3, 4, 4}, Case{-10, 0, 0}, Case{5, 5, 5}}) {
        // SaveCoin changes the saved total and SetCoin the label. They are separate because a
        // flying icon saves at its creation and counts on arrival.
        p->SaveCoin(c.change);
        p->SetCoin(c.change);
        EXPECT_EQ(Preferences::GetInt("total_coins", -1), c.saved) << c.change;
        EXPECT_EQ(p->coin_text->text, std::to_string(c.shown)) << c.change;
    }
    p->coin_text->text = "not a number";
    p->SetCoin(-1);
    EXPECT_EQ(p->coin_text->text, "0") << "an unreadable label counts as 0";
}

TEST_F(ProgressContTest, FlyingIconsSaveWhenCreatedAndCountOnArrival) {
    p->AddFlyingCoinsUI(p->flying_coin, {540, 960, 0}, 5, false);
    // The last argument chooses the total: false pays coins, 7 + 5 = 12, and true pays stars, 4 +
    // 2 = 6.
    p->AddFlyingCoinsUI(p->flying_star, {540, 960, 0}, 2, true);
    EXPECT_EQ(Flying(), 7u);
    EXPECT_EQ(Preferences::GetInt("total_coins", 0), 12);
    EXPECT_EQ(Preferences::GetInt("total_stars", 0), 6);
    EXPECT_EQ(p->coin_text->text, "7") << "labels wait for the icons";
    EXPECT_EQ(Played("flying_coin"), 2) << "one flying sound per call";
    // Long enough for all seven icons to land.
    Seconds(3);
    EXPECT_EQ(Flying(), 0u);
    EXPECT_EQ(p->coin_text->text, "12");
    EXPECT_EQ(p->star_text->text, "6");
    // One sound for each arrival, five coins and two stars; stars use the same clip.
    EXPECT_EQ(Played("collect_coin"), 7);
}

TEST_F(ProgressContTest, NoIconForACountOfZeroButTheSoundStillPlays) {
    p->AddFlyingCoinsUI(p->flying_coin, {540, 960, 0}, 0, false);
    // A negative count is not a way to take coins: the total stays at 7.
    p->AddFlyingCoinsUI(p->flying_coin, {540, 960, 0}, -2, false);
    EXPECT_EQ(Flying(), 0u);
    EXPECT_EQ(Played("flying_coin"), 2);
    EXPECT_EQ(Preferences::GetInt("total_coins", 0), 7);
}

TEST_F(ProgressContTest, ARewardWithoutAnIconTemplateIsPaidAtOnce) {
    // With no icon to arrive later, the label has to be raised in the same call as the saved
    // total: 7 + 3 = 10.
    p->AddFlyingCoinsUI(platform::TemplateRef{}, {540, 960, 0}, 3, false);
    EXPECT_EQ(Preferences::GetInt("total_coins", 0), 10);
    EXPECT_EQ(p->coin_text->text, "10");
}

TEST_F(ProgressContTest, LeavingTheSceneWhileIconsFlyKeepsTheSavedTotals) {
    p->AddFlyingCoins({7, 1, 3}, 5);
    // Two frames leave the icons in flight, so the total after the relaunch can only come from the
    // saving at creation: 7 + 5 = 12.
    Frames(2);
    Relaunch();
    EXPECT_EQ(Preferences::GetInt("total_coins", 0), 12);
}

TEST_F(ProgressContTest, BurstSpeedScalesWithTheScreenHeight) {
    struct Case {
        int height;
        float amplitude;
    };
    // The amplitude is 2000 at a height of 1920 and scales in proportion: 960 / 1920 * 2000 =
    // 1000.
    for (Case c : {Case{1920, 2000.0f}, Case{960, 1000.0f}}) {
        // Set before Init, which works out the amplitude from the height.
        platform::Screen::height = c.height;
        platform::GameObject* icon = platform::Engine::Instantiate(p->flying_coin.path, p->transform()->Parent());
        ASSERT_NE(icon, nullptr);
        auto* f = icon->GetComponent<CoinFlying>();
        f->Init(p->coin_icon_transform);
        EXPECT_FLOAT_EQ(f->max_aplitude, c.amplitude);
        // Only the size of each speed is bounded; its sign and exact value are left open.
        EXPECT_LE(std::fabs(f->speed_x), c.amplitude);
        EXPECT_LE(std::fabs(f->speed_y), c.amplitude);
        EXPECT_TRUE(f->initted);
    }
}

}  // namespace
