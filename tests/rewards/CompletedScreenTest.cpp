// The completion screen's reward sequence and star records, played on the
// shipped Level_001 (one sheep, one move: "right" wins with three stars,
// "left" then "right" wins with two).
#include <cmath>

#include <gtest/gtest.h>

#include "ads/AdServices.h"
#include "levelflow/CoinFlying.h"
#include "levelflow/CompletedScreen.h"
#include "levelflow/GameManager.h"
#include "levelflow/LevelsStarData.h"
#include "levelflow/ProgressCont.h"
#include "platform/content/Animator.h"
#include "platform/core/Motion.h"
#include "platform/store/Preferences.h"
#include "platform/ui/Label.h"
#include "services/SavedData.h"
#include "platform/store/Files.h"
#include "tests/rewards/LevelFixture.h"
#include "tests/store/KillPointFileSystem.h"

using levelflow::CompletedScreen;
using levelflow::ProgressCont;
using platform::Preferences;

namespace {

// Plays levels by simulated swipes and compares what the completion screen shows with what is
// stored. A winning test goes Load, Win and usually Settle. Win stops as the screen's sequence
// begins, and Settle runs it on to the reward choice. The checks then read the screen's own fields
// and labels next to the totals in Preferences and the star record text in SavedData. Stored
// values outlive Relaunch because the data directory stays the same, so tests that play several
// rounds either count on earlier totals or clear them. The screen has to be fetched again after
// each Relaunch and Load.
class CompletedScreenTest : public slidehaul_test::LevelFixture {
protected:
    static CompletedScreen* Screen() {
        auto* gm = levelflow::GameManager::itself;
        return gm && gm->complete_gui ? gm->complete_gui->GetComponent<CompletedScreen>() : nullptr;
    }
    // Plays the swipes and runs until the screen has started its sequence.
    void Win(const std::vector<std::string>& swipes) {
        for (const std::string& s : swipes) Swipe("Sheep", s);
        // Stepping one frame at a time stops at the first frame that leaves STATE_STATIC, which is
        // why the state can be expected to be STATE_BOUNCE_IN below. The limit of 600 frames is
        // ten game seconds.
        for (int i = 0; i < 600 && !(Screen() && Screen()->state != CompletedScreen::STATE_STATIC); ++i) Frames(1);
        ASSERT_NE(Screen(), nullptr);
        ASSERT_EQ(Screen()->state, CompletedScreen::STATE_BOUNCE_IN);
    }
    // Runs until the screen waits for the reward choice and nothing flies.
    void Settle() {
        for (int i = 0; i < 1200; ++i) {
            // The comparison relies on the order of the state constants: STATE_REWARD and those
            // after it count as waiting. Flying coins are checked too, because the counters at the
            // top only rise when coins arrive.
            if (Screen()->state >= CompletedScreen::STATE_REWARD && platform::Engine::FindObjectsOfType<levelflow::CoinFlying>().empty()) return;
            Frames(1);
        }
        FAIL() << "the reward sequence did not settle";
    }
    static int Coins() { return Preferences::GetInt("total_coins", 0); }
    static int Stars() { return Preferences::GetInt("total_stars", 0); }
    // Returns the stored text as it is, so the tests compare it character by character, field
    // order included. Without a record it is the empty string.
    static std::string Records() { return Pebblin::SavedData::GetJSON("levels_stars_data_key", std::string()); }
    // A null object counts as hidden.
    static bool Shown(platform::GameObject* o) { return o && o->ActiveSelf(); }
};

TEST_F(CompletedScreenTest, ThreeStarsNothingBrokenFollowsTheTimeline) {
    Load("Level_001");
    Win({"right"});
    CompletedScreen* s = Screen();
    EXPECT_EQ(s->collected_star_num, 3);
    EXPECT_EQ(s->coins_count->text, "0");
    EXPECT_FALSE(Shown(s->next_button) || Shown(s->restart_button) || Shown(s->reward_button) || Shown(s->no_thanks_button));
    EXPECT_EQ(s->level_text->text, "Level 1");

    std::vector<float> star_times;
    float coins_30 = -1, coins_50 = -1, bonus_start = -1;
    float t = 0;
    // Time runs from the end of Win. The limit of ten seconds ends the loop if the reward state is
    // not reached, and the checks after it then report what is missing.
    while (s->state != CompletedScreen::STATE_REWARD && t < 10) {
        // The values from before the frame are kept so that a change is dated to the very frame in
        // which it happens.
        int stars_before = s->star_num;
        int state_before = s->state;
        Frames(1);
        t += DT;
        if (s->star_num != stars_before) star_times.push_back(t);
        // The negative start value marks "not seen yet", so only the first frame showing the
        // figure is recorded.
        if (coins_30 < 0 && s->coins_count->text == "30") coins_30 = t;
        if (coins_50 < 0 && s->coins_count->text == "50") coins_50 = t;
        if (state_before != CompletedScreen::STATE_BONUS_COLLECT && s->state == CompletedScreen::STATE_BONUS_COLLECT) bonus_start = t;
    }
    ASSERT_EQ(star_times.size(), 3u);
    // Stars are due at 0.3, 0.6 and 0.9 seconds, each with a tolerance of three frames, or 0.05
    // seconds.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(star_times[i], 0.3f * (i + 1), 3 * DT) << "star " << i;
    EXPECT_NEAR(coins_30, star_times[2] + 1.0f, 4 * DT) << "the coin label counts 0 to 30 in a second";
    ASSERT_GT(bonus_start, 0) << "nothing broken: the bonus is counted";
    EXPECT_NEAR(coins_50, bonus_start + 1.5f, 3 * DT) << "30 to 50 between 0.5 and 1.5 seconds later";
    EXPECT_TRUE(s->bonus_animator->IsInState("correct"));
    EXPECT_EQ(s->coins_counted, 50);

    // 50 coins left the label: saved at once, counted on arrival.
    EXPECT_EQ(Coins(), 5 + 50) << "five from the truck, fifty from the screen";
    EXPECT_EQ(Stars(), 3);
    Settle();
    // The labels are read only after Settle, while the stored totals were already right before it:
    // 5 + 50 coins give "55".
    EXPECT_EQ(ProgressCont::itself->coin_text->text, "55");
    EXPECT_EQ(ProgressCont::itself->star_text->text, "3");
    EXPECT_TRUE(Shown(s->reward_button) && Shown(s->reward_only_coins) && !Shown(s->reward_starts_and_coins));
    EXPECT_TRUE(Shown(s->no_thanks_button) && Shown(s->restart_button) && !Shown(s->next_button));
    EXPECT_EQ(Records(), R"({"level_stars_data":[{"level_name":"Level_001","stars_collected":3,"area_name":"SUBURBS"}]})");
    // Counts the matching events, so that reporting the same win twice fails as well as not
    // reporting it.
    int tracked = 0;
    for (const auto& e : AnalyticsWrapper::sent)
        tracked += e.name == "stars_collected" && e.args == std::vector<std::string>{"Level_001", "3"};
    EXPECT_EQ(tracked, 1);

    s->NoThanks();
    EXPECT_EQ(s->state, CompletedScreen::STATE_COMPLETED);
    EXPECT_TRUE(Shown(s->next_button) && !Shown(s->reward_button) && !Shown(s->no_thanks_button));
}

// Whatever moment the process ends at between the winning move and the
// flying stars, the next launch finds the star total equal to the stars
// of the records: none lost, none to be paid again by a replay.
TEST_F(CompletedScreenTest, AWinEndedAtAnyMomentKeepsStarsAndRecordTogether) {
    Load("Level_001");
    // Writes out what loading the level left pending, so the steps watched from here on belong to
    // the win.
    Preferences::Save();
    slidehaul_test::KillPointFileSystem watched(dir);
    platform::Files::SetFileSystem(&watched);
    Win({"right"});
    for (int i = 0; i < 600 && Screen()->state == CompletedScreen::STATE_BOUNCE_IN; ++i) Frames(1);
    Frames(2);
    // The watcher is taken out before the checks, so the restores and launches below add nothing
    // to the list of snapshots being walked.
    platform::Files::SetFileSystem(nullptr);
    ASSERT_EQ(Stars(), 3);
    ASSERT_FALSE(watched.Snapshots().empty());
    for (size_t i = 0; i < watched.Snapshots().size(); ++i) {
        // The order matters: the runtime stops before the files are replaced and starts after, so
        // the totals come from the snapshot and not from values still in memory.
        StopRuntime();
        slidehaul_test::KillPointFileSystem::Restore(watched.Snapshots()[i], dir);
        StartRuntime();
        const levelflow::LevelsStarData records = levelflow::LevelsStarData::Load();
        int recorded = 0;
        // A snapshot from before the first record has no list. It counts as zero recorded stars,
        // and the total must then be zero too.
        if (records.level_stars_data)
            for (const auto& r : *records.level_stars_data) recorded += r.stars_collected;
        EXPECT_EQ(Stars(), recorded) << "ended after step " << i << " of " << watched.Snapshots().size();
    }
}

TEST_F(CompletedScreenTest, ReplaysKeepTheBestRecordAndPayStarsOnlyForImprovements) {
    struct Play {
        std::vector<std::string> swipes;
        int rating, record, total_stars, total_coins;
    };
    // 5 truck coins each time; 10 per star of this play plus the bonus of 20.
    const Play plays[] = {
        {{"left", "right"}, 2, 2, 2, 5 + 40},
        {{"right"}, 3, 3, 3, 45 + 5 + 50},
        {{"left", "right"}, 2, 3, 3, 100 + 5 + 40},
    };
    for (const Play& p : plays) {
        Relaunch();
        Load("Level_001");
        Win(p.swipes);
        Settle();
        SCOPED_TRACE("rating " + std::to_string(p.rating));
        EXPECT_EQ(Screen()->collected_star_num, p.rating);
        EXPECT_EQ(Stars(), p.total_stars);
        EXPECT_EQ(Coins(), p.total_coins);
        EXPECT_EQ(Records(), R"({"level_stars_data":[{"level_name":"Level_001","stars_collected":)" + std::to_string(p.record) +
                                 R"(,"area_name":"SUBURBS"}]})");
    }
    // Looks at the last play, whose two stars stay below the record of three.
    EXPECT_EQ(Screen()->new_stars_earned, 0);
    EXPECT_TRUE(Shown(Screen()->reward_starts_and_coins)) << "fewer than three stars: the ad also fills the stars";
}

TEST_F(CompletedScreenTest, SomethingBrokenTurnsTheBadgeAndPaysNoCounterCoins) {
    Load("Level_001");
    // Set between Load and Win, so the flag is in place before the screen starts its sequence.
    ProgressCont::itself->broke_stuff = true;
    Win({"right"});
    Settle();
    CompletedScreen* s = Screen();
    EXPECT_FALSE(Shown(s->bonus_animator->game_object)) << "no bonus paid, no bonus badge";
    // Three stars at 10 each are still counted without the bonus of 20, though not paid. This
    // count is what a watched ad triples.
    EXPECT_EQ(s->coins_counted, 30);
    EXPECT_EQ(s->coins_count->text, "0") << "the star coins are not paid, so not shown";
    EXPECT_EQ(Coins(), 5) << "only the truck's coins";
    EXPECT_EQ(Stars(), 3) << "stars are still earned";
    EXPECT_TRUE(Shown(s->no_thanks_button));
}

// Whatever the player does, the panel's coin figure ends on what the panel
// paid, and the bonus badge shows exactly when the bonus was paid.
TEST_F(CompletedScreenTest, EveryFigureOnThePanelIsOneThatIsPaid) {
    enum Choice { NO_THANKS, AD_WATCHED, AD_CLOSED_EARLY };
    struct Case {
        const char* path;
        bool broken;
        Choice choice;
        int paid;   // by the panel; the truck's 5 come before it
    };
    // An unbroken win pays 30 + 20 = 50, and a watched ad adds three times that, 200 together.
    // With something broken nothing is paid at first, so the ad alone brings 3 * 30 = 90.
    const Case cases[] = {
        {"no thanks", false, NO_THANKS, 50},
        {"x3 watched", false, AD_WATCHED, 50 + 3 * 50},
        {"x3 closed early", false, AD_CLOSED_EARLY, 50},
        {"broken, no thanks", true, NO_THANKS, 0},
        {"broken, x3 watched", true, AD_WATCHED, 3 * 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Relaunch();
        // Relaunch keeps the data of the case before, so the record and the coins are cleared to
        // make each case a first win starting from zero.
        Pebblin::SavedData::DeleteKey("levels_stars_data_key");
        Preferences::SetInt("total_coins", 0);
        Load("Level_001");
        ProgressCont::itself->broke_stuff = c.broken;
        Win({"right"});
        Settle();
        CompletedScreen* s = Screen();
        if (c.choice == NO_THANKS) s->NoThanks();
        if (c.choice == AD_CLOSED_EARLY) s->OnAdFinished(false);
        if (c.choice == AD_WATCHED) {
            s->OnAdFinished(true);
            EXPECT_TRUE(Shown(s->count_sound_object)) << "the label counts up with its sound";
        }
        // Waits half a second beyond the label's counting time, so the figure is final and the
        // sound object is hidden again.
        Seconds(CompletedScreen::PAYOUT_COUNT_SECONDS + 0.5f);
        EXPECT_EQ(Coins() - 5, c.paid);
        EXPECT_EQ(s->coins_paid, c.paid);
        EXPECT_EQ(s->coins_count->text, std::to_string(c.paid));
        EXPECT_EQ(Shown(s->bonus_animator->game_object), !c.broken);
        EXPECT_FALSE(Shown(s->count_sound_object));
    }
}

TEST_F(CompletedScreenTest, ConfettiOnlyForPlayersWhoDidNotAskForCalmMotion) {
    for (bool calm : {false, true}) {
        SCOPED_TRACE(calm ? "calm motion" : "full motion");
        Relaunch();
        // Chosen after the relaunch and before the level loads, so the whole win is played under
        // this setting.
        platform::Motion::SetReduced(calm);
        Load("Level_001");
        platform::GameObject* konfeti = levelflow::GameManager::itself->finish_konfeti;
        ASSERT_NE(konfeti, nullptr);
        Win({"right"});
        EXPECT_EQ(konfeti->ActiveSelf(), !calm);
        EXPECT_TRUE(Shown(levelflow::GameManager::itself->complete_gui)) << "the win screen comes either way";
    }
    // Puts full motion back for whatever test runs next in the same process.
    platform::Motion::SetReduced(false);
}

TEST_F(CompletedScreenTest, RewardedAdIsAskedForAndOnlyAWatchedAdPays) {
    Load("Level_001");
    Win({"left", "right"});
    Settle();
    CompletedScreen* s = Screen();
    ASSERT_EQ(s->collected_star_num, 2);
    // The baseline is taken after Settle, so any later difference comes from the ad calls alone.
    const int coins = Coins(), stars = Stars();

    // With the ad layer off the request is refused and its callback never
    // runs, exactly as when no ad is loaded.
    Pebblin::AdServices::Reset();
    ASSERT_EQ(Pebblin::AdServices::state, Pebblin::AdServices::STATE_DISABLED);
    s->GetReward();
    Seconds(2);
    s->OnAdFinished(false);
    Seconds(2);
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(Stars(), stars);
    EXPECT_TRUE(Shown(s->reward_button));

    // What the orchestrator's callback does for a watched ad.
    s->OnAdFinished(true);
    // No frame runs between the callback and these checks: the stars, coins and record must be
    // stored within the call itself.
    EXPECT_EQ(s->star_num, 3);
    EXPECT_EQ(s->collected_star_num, 3);
    EXPECT_EQ(Stars(), stars + 1) << "the missing star flies";
    // Two stars and the bonus counted 2 * 10 + 20 = 40, so the ad adds 120.
    EXPECT_EQ(Coins(), coins + 3 * 40) << "the counted coins, tripled";
    EXPECT_EQ(Records(), R"({"level_stars_data":[{"level_name":"Level_001","stars_collected":3,"area_name":"SUBURBS"}]})");
    EXPECT_TRUE(Shown(s->next_button) && !Shown(s->reward_button) && !Shown(s->no_thanks_button));
}

TEST_F(CompletedScreenTest, LeavingFromThePauseMenuRecordsZeroStarsButNeverLowers) {
    Load("Level_002");
    CompletedScreen* s = Screen();
    ASSERT_NE(s, nullptr);
    // The screen has not started its sequence here, so leaving records a level that was not won.
    ASSERT_FALSE(s->innited);
    s->BackToMapFromPause();
    EXPECT_EQ(Records(), R"({"level_stars_data":[{"level_name":"Level_002","stars_collected":0,"area_name":"SUBURBS"}]})");

    Relaunch();
    // Seeds a better record before the level loads, and the zero from leaving must not replace it.
    Pebblin::SavedData::SetJSON("levels_stars_data_key",
                                R"({"level_stars_data":[{"level_name":"Level_002","stars_collected":3,"area_name":"SUBURBS"}]})");
    Load("Level_002");
    Screen()->BackToMapFromPause();
    EXPECT_EQ(Records(), R"({"level_stars_data":[{"level_name":"Level_002","stars_collected":3,"area_name":"SUBURBS"}]})");
}

TEST_F(CompletedScreenTest, WithoutDrivingContinueStartsTheNextLevelAndWrapsAfterTheLast) {
    Load("Level_003");
    levelflow::GameConfig::driving_off = true;
    auto* gm = levelflow::GameManager::itself;
    struct Case {
        int level, next_index;
    };
    // The expected index is the next level's number plus 8: level 3 leads to 12, while level 71
    // wraps round to level 1 and gives 9.
    for (Case c : {Case{3, 4 + 8}, Case{71, 1 + 8}}) {
        Screen()->level_number = c.level;
        // Cleared each time so that an index left by the previous case cannot pass for this one's.
        gm->next_scene_num = -1;
        Screen()->BackToMap();
        EXPECT_EQ(gm->next_scene_num, c.next_index) << "after level " << c.level;
    }
    levelflow::GameConfig::driving_off = false;
}

}  // namespace
