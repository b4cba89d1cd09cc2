// The rewarded-video button for coins, stars and hints, and the settings
// switch that shows the personalised-ads answer, in the running game on the
// shipped configuration.
#include "ads/AdServices.h"
#include "levelflow/AdMoreButton.h"
#include "levelflow/CoinFlying.h"
#include "levelflow/TooglePersonalizedAds.h"
#include "platform/native/DesktopAdOverlay.h"
#include "platform/native/SimulatedAdNetwork.h"
#include "platform/store/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "services/SavedData.h"
#include "tests/rewards/LevelFixture.h"

using levelflow::AdMoreButton;
using platform::AdShowOutcome;
using platform::DesktopAdOverlay;
using platform::SimulatedAdNetwork;

namespace {

class AdMoreButtonTest : public slidehaul_test::LevelFixture {
protected:
    // Sets the default show result for the simulated networks, so call it before the tap that
    // opens the ad.
    static void User(AdShowOutcome outcome, double seconds = 0) {
        SimulatedAdNetwork::SetDefaultShow(SimulatedAdNetwork::ANY_NETWORK, "", platform::AdShowScript{outcome, seconds});
    }
    // A button of `type` worth `count`, tapped through its own button.
    AdMoreButton* MakeButton(int type, int count) {
        // The type, the reward and the tap button are filled in before the first frame runs, so
        // the component does not meet a frame half set up. Each run of its callback raises the
        // shared counter, which tests read to tell a paid ad from an unpaid one.
        platform::GameObject* o = platform::Engine::CreateObject("AdMoreButton");
        auto* b = o->AddComponent<AdMoreButton>();
        b->type = type;
        b->reward_count = count;
        b->button = o->AddComponent<platform::Button>();
        b->Callback.AddListener([this] { ++callbacks; });
        Frames(1);
        return b;
    }
    int FramesUnderTheAd() {
        int n = 0;
        // The cap of 3600 frames keeps an overlay that never closes from hanging the run.
        while (DesktopAdOverlay::IsOpen() && n < 3600) {
            Frames(1);
            ++n;
        }
        return n;
    }
    // Frames until no flying icon is left (at most ten seconds).
    void LandIcons() {
        for (int i = 0; i < 600 && !platform::Engine::FindObjectsOfType<levelflow::CoinFlying>().empty(); ++i) Frames(1);
        Frames(2);
    }
    // Reads the preferences directly, with 0 for a missing key, so a total never saved counts as
    // an empty purse.
    static int Saved(const char* key) { return platform::Preferences::GetInt(key, 0); }
    int callbacks = 0;
};

// Only WATCHED pays: a button worth 25 moves the saved total from n to n + 25 and runs the
// callback once. An ad closed early, or one merely shown, leaves both the total and the callback
// count alone.
TEST_F(AdMoreButtonTest, CoinsAndStarsArePaidAndTheCallbackRunsOnlyForAWatchedAd) {
    struct Case {
        int type;
        const char* key;
        AdShowOutcome outcome;
        int paid;
        int callbacks;
    };
    const Case cases[] = {
        {AdMoreButton::COIN, "total_coins", AdShowOutcome::WATCHED, 25, 1},
        {AdMoreButton::COIN, "total_coins", AdShowOutcome::CLOSED_EARLY, 0, 0},
        {AdMoreButton::STAR, "total_stars", AdShowOutcome::WATCHED, 25, 1},
        {AdMoreButton::STAR, "total_stars", AdShowOutcome::SHOWN, 0, 0},
    };
    for (const Case& c : cases) {
        Relaunch();
        // The counter belongs to the fixture and outlives a relaunch, so without this reset the
        // second watched case would read 2.
        callbacks = 0;
        User(c.outcome, 2.0);
        Load("Level_002");
        AdMoreButton* b = MakeButton(c.type, 25);
        // The total is taken just before the tap, so the check is on the difference and does not
        // depend on what earlier cases left saved.
        const int before = Saved(c.key);
        b->button->Click();
        Frames(1);
        ASSERT_TRUE(DesktopAdOverlay::IsOpen()) << c.key;
        FramesUnderTheAd();
        // The total is read only once the flying icons are gone, so a reward still on its way is
        // not mistaken for a missing one.
        LandIcons();
        EXPECT_EQ(Saved(c.key), before + c.paid) << c.key << " " << platform::AdShowOutcomeName(c.outcome);
        EXPECT_EQ(callbacks, c.callbacks) << c.key << " " << platform::AdShowOutcomeName(c.outcome);
    }
}

// With no stored count the reward starts from the default of 3 and stores 4. The button's
// reward_count is 0 here, so the one hint added does not come from it.
TEST_F(AdMoreButtonTest, AHintRewardWithNoStoredCountRaisesTheDefaultByOne) {
    User(AdShowOutcome::WATCHED);
    Load("Level_002");
    // Deleted after the scene has loaded, so that a count stored during loading cannot stand in
    // for the default.
    Pebblin::SavedData::DeleteKey("hints_left_count");
    AdMoreButton* b = MakeButton(AdMoreButton::HINT, 0);
    b->GetReward();
    Frames(1);
    ASSERT_TRUE(DesktopAdOverlay::IsOpen());
    FramesUnderTheAd();
    Frames(2);
    EXPECT_EQ(Pebblin::SavedData::GetInt("hints_left_count", -1), 4);
    EXPECT_EQ(callbacks, 1);
}

// The failing load script is set before the scene loads, so the video units meet it from their
// first request. Two seconds then pass, which gives those requests time to fail before the tap.
TEST_F(AdMoreButtonTest, WithNoVideoLoadedATapDoesNothingAtAll) {
    SimulatedAdNetwork::SetDefaultLoad(SimulatedAdNetwork::ANY_NETWORK, "video", platform::AdLoadScript{platform::AdLoadOutcome::FAILED});
    Load("Level_002");
    Seconds(2);
    AdMoreButton* b = MakeButton(AdMoreButton::COIN, 25);
    const int coins = Saved("total_coins");
    b->button->Click();
    Frames(1);
    EXPECT_FALSE(DesktopAdOverlay::IsOpen());
    Seconds(2);
    EXPECT_EQ(Saved("total_coins"), coins);
    EXPECT_EQ(callbacks, 0);
    // A callback left behind here could be run by a later, unrelated ad, so a refused tap must not
    // store one.
    EXPECT_FALSE(Pebblin::AdServices::m_onAdFinishedCallback);
}

TEST_F(AdMoreButtonTest, AButtonGoneWhenTheAdEndsGivesNothing) {
    User(AdShowOutcome::WATCHED);
    Load("Level_002");
    AdMoreButton* b = MakeButton(AdMoreButton::COIN, 25);
    const int coins = Saved("total_coins");
    b->GetReward();
    Frames(1);
    ASSERT_TRUE(DesktopAdOverlay::IsOpen());
    // The button goes away while its ad is still open. The ad then ends as watched, the outcome
    // that paid 25 above, yet neither the coins nor the callback may follow, because the object
    // that asked no longer exists.
    platform::Engine::Destroy(b->game_object);
    FramesUnderTheAd();
    Seconds(2);
    EXPECT_EQ(Saved("total_coins"), coins);
    EXPECT_EQ(callbacks, 0);
}

TEST_F(AdMoreButtonTest, ThePersonalisedAdsSwitchShowsTheStoredAnswerWithoutAnsweringAgain) {
    Load("Level_002");
    struct Case {
        int stored;  // -1: never answered
        bool on;
    };
    // A missing answer and a stored 0 both show the switch off; only a stored 1 shows it on.
    for (const Case& c : {Case{-1, false}, Case{0, false}, Case{1, true}}) {
        if (c.stored < 0)
            Pebblin::SavedData::DeleteKey(levelflow::TooglePersonalizedAds::CONSENT_SAVED_KEY);
        else
            Pebblin::SavedData::SetInt(levelflow::TooglePersonalizedAds::CONSENT_SAVED_KEY, c.stored);
        platform::GameObject* o = platform::Engine::CreateObject("PersonalizedAds");
        // The object stays inactive until the toggle has its starting value and its listener, so
        // the component under test starts with both in place.
        o->SetActive(false);
        auto* toggle = o->AddComponent<platform::Toggle>();
        // Starts at the opposite of the expected value, so a component that did nothing would fail
        // the check.
        toggle->is_on = !c.on;
        int changes = 0;
        toggle->on_value_changed.AddListener([&] { ++changes; });
        auto* t = o->AddComponent<levelflow::TooglePersonalizedAds>();
        o->SetActive(true);
        Frames(1);
        EXPECT_EQ(t->toggle_button, toggle) << "found on its own object";
        EXPECT_EQ(toggle->is_on, c.on) << "stored " << c.stored;
        EXPECT_EQ(changes, 0) << "showing the answer does not report a change";
        // These are the ad layer's own keys, apart from the one the switch reads. They must stay
        // absent even when the stored answer is 1, since displaying an answer is not giving one.
        EXPECT_FALSE(Pebblin::SavedData::HasKey("gave_consent_to_collect_data")) << "nor answers the ad layer";
        EXPECT_FALSE(Pebblin::SavedData::HasKey("privacy_settings_collected"));
        EXPECT_FALSE(Pebblin::AdServices::consent_to_collect_data);
        platform::Engine::Destroy(o);
    }
}

}  // namespace
