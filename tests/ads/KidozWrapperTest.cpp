// The children's network's service over a scripted kit: keys by age group,
// keyless start, the masked token, and the watched flag of each show;
// then on the desktop kit through the orchestrator: an empty show ended by
// the show lock.
#include "tests/ads/AdsFixture.h"

#include <vector>

#include "ads/AdData.h"
#include "ads/AdServices.h"
#include "ads/KidozWrapper.h"
#include "platform/native/CallRecorder.h"
#include "platform/native/DesktopKidozKit.h"
#include "services/AppConfigAdNetwork.h"

using Pebblin::AdData;
using Pebblin::AdService;
using Pebblin::AdServices;
using Pebblin::KidozWrapper;

namespace {

// Tests the network's service from two sides. The first two tests swap in this scripted kit, which
// writes its calls into a list the fixture owns, then hand kit events to the service themselves
// and read its flags. The last two go through the orchestrator with the desktop kit, where
// outcomes are queued ahead and simulated seconds carry loads, shows and time-outs forward. The
// kit maker and the age flag are static, so the first fixture puts both back after its tests.
struct FakeKit : platform::KidozKit {
    std::vector<std::string>* calls;
    explicit FakeKit(std::vector<std::string>* c) : calls(c) {}
    void init(const std::string& id, const std::string&) override { calls->push_back("init " + id); }
    void loadInterstitialAd(bool) override { calls->push_back("loadInterstitialAd"); }
    void loadRewardedAd(bool) override { calls->push_back("loadRewardedAd"); }
    void showInterstitial() override { calls->push_back("showInterstitial"); }
    void showRewarded() override { calls->push_back("showRewarded"); }
    // The listener is dropped, so no event reaches the service by itself; the tests call
    // OnKitEvent in its place.
    void SetListener(Listener) override {}
};

class KidozWrapperTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Kits made here write through a pointer to this fixture's list, so the maker has to be
        // cleared in TearDown before the fixture is gone.
        platform::KidozKit::SetMaker([this] { return std::make_unique<FakeKit>(&calls); });
    }
    void TearDown() override {
        platform::KidozKit::SetMaker(nullptr);
        AdServices::age_over_kids_protection_limit = false;
    }
    static Pebblin::AppConfigAdNetwork Keys() {
        Pebblin::AppConfigAdNetwork n;
        n.settings.key1 = "kid-id";
        n.settings.key2 = "kid-token";
        n.settings.key1_no_comp = "adult-id";
        n.settings.key2_no_comp = "adult-token";
        return n;
    }
    std::vector<std::string> calls;
};

TEST_F(KidozWrapperTest, KeysFollowTheAgeGroupAndAMissingKeyLeavesTheNetworkOff) {
    struct Case {
        bool over_age;
        bool drop_token;
        std::string id;
        int state;
    };
    const Case cases[] = {
        {false, false, "kid-id", AdService::STATE_ENABLED},
        {true, false, "adult-id", AdService::STATE_ENABLED},
        {true, true, "adult-id", AdService::STATE_DISABLED},
    };
    for (const Case& c : cases) {
        // The rounds share one list; without clearing it, the third row would still hold the init
        // of the first two and look started.
        calls.clear();
        AdServices::age_over_kids_protection_limit = c.over_age;
        auto data = Keys();
        // Only the token goes. The id is still chosen, adult-id in the third row, yet the state
        // must be disabled, so an id alone is not enough to start.
        if (c.drop_token) data.settings.key2_no_comp.clear();
        KidozWrapper w;
        w.SetData(data);
        EXPECT_EQ(w.dev_id, c.id);
        w.Init();
        EXPECT_EQ(w.state, c.state);
        EXPECT_EQ(calls.empty(), c.drop_token) << "a keyless network never starts its kit";
    }
}

TEST_F(KidozWrapperTest, AShowThatNeverOpensDoesNotPayWithTheRewardOfTheOneBefore) {
    KidozWrapper w;
    w.SetData(Keys());
    w.Init();
    AdData video(AdService::SERVICE_KIDOZ, "", "", AdData::TYPE_VIDEO, nullptr);
    // Nothing is loaded through the fake kit, so the unit is marked loaded by hand before each
    // show.
    video.state = AdData::STATE_LOADED;
    ASSERT_TRUE(w.ShowAd(&video));
    w.OnKitEvent("onRewardedVideoStarted", "");
    w.OnKitEvent("onRewardedDone", "");
    w.OnKitEvent("rewardedClose", "");
    EXPECT_TRUE(w.ad_completed);
    EXPECT_EQ(w.state, AdService::STATE_ENABLED);

    video.state = AdData::STATE_LOADED;
    ASSERT_TRUE(w.ShowAd(&video));
    EXPECT_EQ(w.state, AdService::STATE_SHOWING_AD);
    EXPECT_FALSE(w.completed) << "each show starts unwatched";
    w.OnKitEvent("rewardedClose", "");  // closed without ever starting
    EXPECT_FALSE(w.ad_completed);
}

TEST(DesktopKidozKit, TheSecurityTokenIsRecordedMasked) {
    platform::CallRecorder::Clear();
    {
        platform::DesktopKidozKit kit;
        kit.init("publisher", "secret-token-1234");
    }
    std::string all;
    for (const auto& call : platform::CallRecorder::Calls()) all += call.ToString() + "\n";
    // Both ends of the token are searched for, so a mask that leaves the last four characters
    // readable fails too.
    EXPECT_EQ(all.find("secret-token"), std::string::npos) << all;
    EXPECT_EQ(all.find("1234"), std::string::npos) << all;
    // Proves the token argument was recorded at all, since an empty log would pass the two
    // searches above.
    EXPECT_NE(all.find("********"), std::string::npos) << all;
    // Short and long tokens look alike once masked.
    EXPECT_EQ(platform::KidozKit::MaskToken("abc"), platform::KidozKit::MaskToken("a-much-longer-token-5678"));
}

class KidozOnDesktopKitTest : public slidehaul_test::AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        KidozWrapper::Register();
    }
};

TEST_F(KidozOnDesktopKitTest, AShowTheKitNeverOpensIsEndedByTheLockAndPaysNothing) {
    nlohmann::json doc = BaseDocument();
    doc["ad_networks"] = nlohmann::json::array({Network(4, "Kidoz", {{"key2", "kid-token"}})});
    doc["ads"] = nlohmann::json::array({Location("double_coins", {Ad(4, "video", "double_coins")}, 10)});
    StartEnabled(doc);
    ASSERT_TRUE(AdServices::CanShowAd("double_coins"));
    // The kit has no show-failed event: with nothing to show, nothing opens.
    platform::SimulatedAdNetwork::QueueShow(4, "video", {platform::AdShowOutcome::FAILED});
    std::vector<bool> results;
    ASSERT_TRUE(AdServices::ShowAd("double_coins", [&](bool watched) { results.push_back(watched); }));
    // 4.9 and then 0.3 seconds bracket the lock: still showing at 4.9, ended by 5.2.
    Seconds(4.9);
    EXPECT_EQ(AdServices::state, AdServices::STATE_SHOWING_AD) << "held until the lock";
    EXPECT_TRUE(results.empty());
    Seconds(0.3);
    EXPECT_EQ(results, std::vector<bool>{false}) << "ended once, as not watched";
    EXPECT_EQ(AdServices::state, AdServices::STATE_ENABLED);

    Seconds(1);
    ASSERT_TRUE(AdServices::ShowAd("double_coins", [&](bool watched) { results.push_back(watched); }));
    // No outcome is queued this time, so the kit plays its normal show. The list grows by one
    // entry, which also shows that the first callback did not fire again.
    Seconds(1);
    EXPECT_EQ(results, (std::vector<bool>{false, true})) << "the next show plays and pays";
}

TEST_F(KidozOnDesktopKitTest, ANoFillLeavesTheUnitLoadingUntilTheTimeOutThenBacksOff) {
    nlohmann::json doc = BaseDocument();
    doc["ad_networks"] = nlohmann::json::array({Network(4, "Kidoz", {{"key2", "kid-token"}})});
    doc["ads"] = nlohmann::json::array({Location("double_coins", {Ad(4, "video", "double_coins")}, 10)});
    // One failed answer is queued, with no delay. The second load finds the queue empty and
    // succeeds, which the last check relies on.
    platform::SimulatedAdNetwork::QueueLoad(4, "video", {platform::AdLoadOutcome::FAILED, 0.0, "No Fill"});
    Install(doc);
    AdServices::Init();
    Frame();
    Frame();   // the load starts and the kit answers: no offers
    ASSERT_EQ(AdServices::unique_ads.size(), 1u);
    AdData* unit = AdServices::unique_ads[0];
    EXPECT_EQ(platform::CallRecorder::Count("kidoz", "loadRewardedAd"), 1u);
    // Time adds up to 9.8 seconds here and 10.2 after the next step, so the time-out falls between
    // the two.
    Seconds(9.8);
    EXPECT_EQ(unit->state, AdData::STATE_LOADING) << "no fill changes nothing on its own";
    Seconds(0.4);
    EXPECT_EQ(unit->state, AdData::STATE_EMPTY) << "timed out";
    EXPECT_EQ(unit->attempt, 1);
    // The total is now 13.0 seconds with still one load, and 13.4 after the next step with two.
    // Counted from a time-out near 10, that is the 3 second wait.
    Seconds(2.8);
    EXPECT_EQ(platform::CallRecorder::Count("kidoz", "loadRewardedAd"), 1u);
    Seconds(0.4);
    EXPECT_EQ(platform::CallRecorder::Count("kidoz", "loadRewardedAd"), 2u) << "tried again 3 seconds later";
    EXPECT_EQ(unit->state, AdData::STATE_LOADED);
}

}  // namespace
