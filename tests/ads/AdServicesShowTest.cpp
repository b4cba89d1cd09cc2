// Keeping units loaded, choosing among candidates, showing, and the end of
// a show: callbacks, timers, the watchdog and the master volume.
#include "tests/ads/AdsFixture.h"

#include "ads/AdData.h"
#include "ads/AdLocation.h"
#include "ads/AdService.h"
#include "tests/ads/TestAdService.h"

using platform::AdLoadOutcome;
using platform::AdShowOutcome;
using platform::SimulatedAdNetwork;
using Pebblin::AdData;
using Pebblin::AdLocation;
using Pebblin::AdReporting;
using Pebblin::AdService;
using Pebblin::AdServices;
using slidehaul_test::TestAdService;

namespace {

// Drives the static ad orchestrator from a loaded configuration through picking and showing a unit
// to its return to the enabled state. A test installs a JSON document, usually through
// StartEnabled, then steps Frame, which moves the clocks, the simulated networks and the
// main-thread queue before AdServices::Update. Expectations read the fields of AdServices and the
// recorded kit calls. That state is shared and static, so a test that loops over cases calls
// ResetAds before starting the next one.
class AdServicesShowTest : public slidehaul_test::AdsFixture {
protected:
    // Shows at the keyword and runs the frames until the show has ended.
    std::vector<bool> ShowAndFinish(const std::string& keyword) {
        // An empty list stands for a refused show as well as for one whose callback has not come,
        // so comparing with {true} checks the start, the result and the single call together. Five
        // frames of 0.1 s bound the loop.
        std::vector<bool> results;
        if (!AdServices::ShowAd(keyword, [&results](bool watched) { results.push_back(watched); })) return {};
        for (int i = 0; i < 5 && AdServices::state == AdServices::STATE_SHOWING_AD; ++i) Frame();
        return results;
    }
    // Cuts out the id between the four characters of "ads." and the next dot: in
    // "ads.17.Show(...)" that dot is at index 6, so substr(4, 2) gives 17. Returns -1 when no Show
    // has been recorded since the last clear.
    int LastShownNetwork() const {
        auto shows = Calls("Show");
        if (shows.empty()) return -1;
        const std::string& s = shows.back();   // "ads.<id>.Show(...)"
        return std::stoi(s.substr(4, s.find('.', 4) - 4));
    }
};

TEST_F(AdServicesShowTest, AnUnansweredLoadIsRetriedAfterTenSecondsPlusTheBackOff) {
    SimulatedAdNetwork::SetDefaultLoad(7, "video", {AdLoadOutcome::TIME_OUT});
    nlohmann::json doc = BaseDocument();
    doc["ad_networks"] = nlohmann::json::array({Network(7, "IronSource")});
    doc["ads"] = nlohmann::json::array({Location("double_coins", {Ad(7, "video", "rv7")})});
    Install(doc);
    AdServices::Init();
    std::vector<int> load_frames;
    for (int frame = 0; frame < 300; ++frame) {
        size_t before = Calls("Load").size();
        Frame(0.25);
        if (Calls("Load").size() > before) load_frames.push_back(frame);
    }
    // Read at frame 0, first load at frame 1; then 10 s + 3, 10 s + 6, 10 s + 12
    // (frames of a quarter second).
    EXPECT_EQ(load_frames, (std::vector<int>{1, 1 + 52, 1 + 52 + 64, 1 + 52 + 64 + 88}));
    EXPECT_EQ(AdServices::unique_ads[0]->attempt, 4) << "the fourth load timed out too";
    // Load four goes out at frame 205 and times out 40 frames later, at 245, which sets the
    // doubled back-off to 24 s. Frames 246 to 299 then take off 54 quarter seconds, 13.5 s,
    // leaving 10.5.
    EXPECT_EQ(AdServices::unique_ads[0]->preload_timeout, 24.0 - 54 * 0.25);
}

TEST_F(AdServicesShowTest, ForcedLocationsWaitUntilTheTimerIsBelowZero) {
    nlohmann::json doc = BaseDocument();
    doc["settings"]["first_ad_delay"] = 1;
    Install(doc);
    AdServices::Init();
    Frame(0.5);   // reads the configuration: the timer is 1
    Frame(0.5);   // 0.5, loads start
    Frame(0.5);   // exactly 0, the interstitial is loaded
    ASSERT_EQ(AdServices::forced_ads_timeout, 0.0);
    // The third unit in document order is the interstitial, after the two rewarded videos of
    // double_coins. Checking that it is loaded leaves the timer as the reason for the refusals
    // below.
    ASSERT_EQ(AdServices::unique_ads[2]->state, AdData::STATE_LOADED);
    EXPECT_FALSE(AdServices::CanShowForcedAd("between_scenes")) << "zero is not enough";
    EXPECT_FALSE(AdServices::CanShowAd("between_scenes"));
    EXPECT_TRUE(AdServices::CanShowAd("double_coins")) << "rewarded locations have no timer";
    Frame(0.001);
    EXPECT_TRUE(AdServices::CanShowAd("between_scenes"));
}

TEST_F(AdServicesShowTest, AnyFinishedShowHoldsForcedLocationsForTheNextAdDelay) {
    StartEnabled();
    ASSERT_TRUE(AdServices::CanShowAd("between_scenes"));
    EXPECT_EQ(ShowAndFinish("double_coins"), (std::vector<bool>{true}));
    EXPECT_EQ(AdServices::forced_ads_timeout, 90.0);
    Frame();
    Frame();
    EXPECT_FALSE(AdServices::CanShowAd("between_scenes"));
    // The two frames and these 89.8 s make 90 s since the show, the delay and no more, so the
    // location is still held; another 0.3 s takes it past.
    Seconds(89.8);
    EXPECT_FALSE(AdServices::CanShowAd("between_scenes"));
    Seconds(0.3);
    EXPECT_TRUE(AdServices::CanShowAd("between_scenes"));
}

TEST_F(AdServicesShowTest, TheForcedLocationHasItsOwnIntervalOnTopOfTheCommonTimer) {
    nlohmann::json doc = BaseDocument();
    doc["settings"]["forced_video_ad_interval"] = 300;
    doc["settings"]["next_ad_delay"] = 20;
    doc["ads"] = {Location("forced", {Ad(7, "interstitial", "is7")}, 1), Location("start", {Ad(7, "interstitial", "is7")}, 2)};
    StartEnabled(doc);
    EXPECT_FALSE(AdServices::CanShowAd("forced")) << "the interval runs from the start";
    EXPECT_TRUE(AdServices::CanShowAd("start"));
    Seconds(300);
    ASSERT_TRUE(AdServices::CanShowAd("forced"));
    EXPECT_EQ(ShowAndFinish("forced"), (std::vector<bool>{true}));
    Frame();
    // 20.2 s is just over the common delay of 20 but far short of the 300 s interval, which
    // separates the two timers. The further 280 s brings the time since the show above 300.
    Seconds(20.2);
    EXPECT_TRUE(AdServices::CanShowAd("start")) << "only the common timer holds the other forced keywords";
    EXPECT_FALSE(AdServices::CanShowAd("forced"));
    Seconds(280);
    EXPECT_TRUE(AdServices::CanShowAd("forced"));
}

TEST_F(AdServicesShowTest, SwitchesThatLimitTheKeywords) {
    struct Case {
        const char* name;
        bool interstitials;
        const char* postfix;
        std::vector<std::pair<const char*, bool>> can;
    };
    const Case cases[] = {
        {"interstitials off", false, ".free", {{"between_scenes", false}, {"start", false}, {"reward_coins", true}, {"movie_theater", true}}},
        {"full build", true, ".full", {{"between_scenes", false}, {"reward_coins", false}, {"movie_theater", true}, {"start_panel", true}}},
        {"free build", true, ".free", {{"between_scenes", true}, {"reward_coins", true}, {"movie_theater", true}, {"start", true}}},
    };
    for (const Case& c : cases) {
        ResetAds();
        nlohmann::json doc = BaseDocument();
        doc["settings"]["interstitial_ads_enabled"] = c.interstitials;
        // reward_coins and movie_theater have identical rewarded ads, so their different answers
        // in the full build come from the keyword alone.
        doc["ads"] = {Location("between_scenes", {Ad(7, "interstitial", "is7")}), Location("start", {Ad(7, "interstitial", "is7")}),
                      Location("reward_coins", {Ad(7, "video", "rv7")}), Location("movie_theater", {Ad(7, "video", "rv7")}),
                      Location("start_panel", {Ad(17, "panel", "p17")})};
        StartEnabled(doc);
        Pebblin::AppConfig::bundle_id_postfix = c.postfix;
        for (const auto& [keyword, expected] : c.can) EXPECT_EQ(AdServices::CanShowAd(keyword), expected) << c.name << ": " << keyword;
    }
}

TEST_F(AdServicesShowTest, CandidatesByPriorityThenTheFillRateDraw) {
    struct Case {
        const char* name;
        int fill_a, fill_b;   // a: network 7, priority 1; b: network 17, priority 1
        int draw;
        int first;
    };
    // r = (fill_a + fill_b) * draw / 65536; the first candidate whose running sum reaches r.
    const Case cases[] = {
        {"even split, draw 0", 1, 1, 0, 7},
        {"even split, r exactly the first fill rate", 1, 1, 32768, 7},
        {"even split, just past it", 1, 1, 32769, 17},
        {"even split, the largest draw", 1, 1, 65534, 17},
        {"no fill anywhere keeps the order", 0, 0, 40000, 7},
        {"a zero fill rate still wins a zero draw", 0, 5, 0, 7},
        {"a zero fill rate loses any other draw", 0, 5, 1, 17},
        {"weighted 3:1, r = 3", 3, 1, 49152, 7},
        {"weighted 3:1, past 3", 3, 1, 49153, 17},
    };
    for (const Case& c : cases) {
        ResetAds();
        nlohmann::json doc = BaseDocument();
        doc["ads"] = nlohmann::json::array({Location("double_coins", {Ad(7, "video", "rv7", c.fill_a, 1), Ad(17, "video", "rv17", c.fill_b, 1)})});
        StartEnabled(doc);
        // In the 3:1 case the total is 4: a draw of 49152 gives r = 4 * 49152 / 65536 = 3, which
        // the first running sum of 3 just reaches, while 49153 gives slightly more and falls to
        // network 17. With fill rates 0 and 5, a draw of 1 already makes r positive, so the
        // leading sum of 0 misses it.
        draws = {c.draw};
        auto picked = AdServices::SelectLocations("double_coins");
        ASSERT_EQ(picked.size(), 2u) << c.name;
        EXPECT_EQ(picked[0]->ad->ad_network_id, c.first) << c.name;
    }
}

TEST_F(AdServicesShowTest, LowerPriorityComesFirstBeforeTheDraw) {
    nlohmann::json doc = BaseDocument();
    // Network 7 is listed first, a zero draw would favour it, and the fill rates are equal, so 17
    // can lead only through its lower priority number.
    doc["ads"] = nlohmann::json::array({Location("double_coins", {Ad(7, "video", "rv7", 0, 2), Ad(17, "video", "rv17", 0, 1)})});
    StartEnabled(doc);
    draws = {0};
    auto picked = AdServices::SelectLocations("double_coins");
    ASSERT_EQ(picked.size(), 2u);
    EXPECT_EQ(picked[0]->ad->ad_network_id, 17);
    EXPECT_EQ(picked[1]->ad->ad_network_id, 7);
}

TEST_F(AdServicesShowTest, EachNetworkOfAPriorityListWinsOnceInListOrder) {
    nlohmann::json doc = BaseDocument();
    // List order puts 17 first, and a zero draw keeps the first.
    doc["ads"] = nlohmann::json::array({Location("double_coins", {Ad(17, "video", "rv17", 1, 1), Ad(7, "video", "rv7", 1, 1)})});
    // 99 belongs to no candidate, so it is passed over without blocking the ids behind it and
    // without being used up. Show 0 takes 7 and leaves 99 and 17, show 1 takes 17 and leaves 99,
    // and from show 2 on the draw decides.
    doc["settings"]["ad_priorities"] = {{{"type", "video"}, {"ad_networks", {99, 7, 17}}},
                                        {{"type", "interstitial"}, {"ad_networks", {17}}}};
    StartEnabled(doc);
    std::vector<int> shown;
    for (int i = 0; i < 4; ++i) {
        // With two fill rates of 1, draw 0 gives r = 0 and keeps network 17, the first in the
        // list; 65534 gives r just under 2, past the first sum of 1, and picks 7.
        draws = {i < 3 ? 0 : 65534};
        ASSERT_EQ(ShowAndFinish("double_coins"), (std::vector<bool>{true})) << "show " << i;
        shown.push_back(LastShownNetwork());
        // The shown unit has to load again before the next pass; otherwise a lone candidate would
        // be left, and that uses up no priority entry.
        Frame();
        Frame();   // reloaded
    }
    EXPECT_EQ(shown, (std::vector<int>{7, 17, 17, 7})) << "7 and 17 once each, then the draw alone";
    EXPECT_EQ(AdServices::ad_priorities["video"], (std::vector<int>{99})) << "an id without a candidate stays";
    EXPECT_EQ(AdServices::ad_priorities["interstitial"], (std::vector<int>{17}));
    // AdServices crosses ids off its own copy, so the loaded configuration keeps the full list.
    EXPECT_EQ(Pebblin::AppConfig::settings.ad_priorities[0].ad_networks, (std::vector<int32_t>{99, 7, 17}));
}

// With one candidate there is nothing to choose, so 7 stays in the list even though network 7 is
// the one shown.
TEST_F(AdServicesShowTest, ASingleCandidateConsumesNoPriority) {
    nlohmann::json doc = BaseDocument();
    doc["ads"] = nlohmann::json::array({Location("double_coins", {Ad(7, "video", "rv7")})});
    doc["settings"]["ad_priorities"] = {{{"type", "video"}, {"ad_networks", {7}}}};
    StartEnabled(doc);
    EXPECT_EQ(ShowAndFinish("double_coins"), (std::vector<bool>{true}));
    EXPECT_EQ(AdServices::ad_priorities["video"], (std::vector<int>{7}));
}

TEST_F(AdServicesShowTest, TheCallbackComesOnceWithTheWatchedResult) {
    struct Case {
        AdShowOutcome outcome;
        bool watched;
    };
    // A click counts as watched, while an ad merely shown, closed early or failed does not. A
    // failed show still calls back, with false, so a caller waiting for the result is released.
    const Case cases[] = {{AdShowOutcome::WATCHED, true},
                          {AdShowOutcome::CLICKED, true},
                          {AdShowOutcome::CLOSED_EARLY, false},
                          {AdShowOutcome::SHOWN, false},
                          {AdShowOutcome::FAILED, false}};
    for (const Case& c : cases) {
        ResetAds();
        nlohmann::json doc = BaseDocument();
        doc["ads"] = nlohmann::json::array({Location("double_coins", {Ad(7, "video", "rv7")})});
        StartEnabled(doc);
        SimulatedAdNetwork::QueueShow(7, "video", {c.outcome, 1.0});
        std::vector<bool> results;
        ASSERT_TRUE(AdServices::ShowAd("double_coins", [&](bool watched) { results.push_back(watched); }));
        EXPECT_EQ(AdServices::state, AdServices::STATE_SHOWING_AD);
        EXPECT_TRUE(results.empty()) << "never inside ShowAd";
        Seconds(10);
        EXPECT_EQ(results, std::vector<bool>{c.watched}) << platform::AdShowOutcomeName(c.outcome);
        EXPECT_EQ(AdServices::state, AdServices::STATE_ENABLED);
        EXPECT_EQ(AdServices::active_service, nullptr);
        EXPECT_EQ(AdServices::ad_completed, c.watched);
    }
}

TEST_F(AdServicesShowTest, ACallbackMayAskForTheNextAd) {
    StartEnabled();
    int finished = 0;
    // The state must return to enabled before the callback runs, or the nested ShowAd would be
    // refused as already showing. A count of 2 means that the nested show reached its own callback
    // too.
    ASSERT_TRUE(AdServices::ShowAd("double_coins", [&](bool) {
        ++finished;
        // Inside the callback the orchestrator is ready again.
        EXPECT_EQ(AdServices::state, AdServices::STATE_ENABLED);
        EXPECT_TRUE(AdServices::ShowAd("double_coins", [&](bool) { ++finished; }));
    }));
    Seconds(1);
    EXPECT_EQ(finished, 2);
}

TEST_F(AdServicesShowTest, TheWatchdogEndsAStuckShowAndItsCallbackIsNeverCalled) {
    TestAdService::RegisterAs(5, {.never_close = true});
    nlohmann::json doc = BaseDocument();
    doc["ad_networks"] = nlohmann::json::array({Network(5, "Stuck")});
    doc["ads"] = nlohmann::json::array({Location("double_coins", {Ad(5, "video", "rv5")})});
    StartEnabled(doc);
    int calls = 0;
    ASSERT_TRUE(AdServices::ShowAd("double_coins", [&](bool) { ++calls; }));
    AdService* stuck = AdServices::active_service;
    // The first update after ShowAd arms the timer without counting that frame. After 59 s it
    // stands at 1 and the show goes on; the next second brings it to 0 and ends the show, so zero
    // is enough here, unlike for the forced-ad timer.
    Frame(1.0);   // the watchdog is set to 60
    EXPECT_EQ(AdServices::adShowingStateTimer, 60.0f);
    Seconds(59.0, 1.0);
    EXPECT_EQ(AdServices::state, AdServices::STATE_SHOWING_AD);
    Frame(1.0);
    EXPECT_EQ(AdServices::state, AdServices::STATE_ENABLED);
    EXPECT_EQ(AdServices::active_service, stuck) << "the service stays, as it was";
    // active_service still points at the stuck service, but the callback has been given up by now,
    // so the late close leaves the count at 0.
    stuck->AdCompleted(true);   // a close that arrives after all
    Seconds(5);
    EXPECT_EQ(calls, 0);
}

TEST_F(AdServicesShowTest, ARefusedShowNeverCallsBack) {
    StartEnabled();
    bool called = false;
    EXPECT_FALSE(AdServices::ShowAd("tool_unlock", [&](bool) { called = true; })) << "no location";
    ASSERT_TRUE(AdServices::ShowAd("double_coins", nullptr));
    EXPECT_FALSE(AdServices::ShowAd("double_coins", [&](bool) { called = true; })) << "already showing";
    // Long enough for the running show to end, when a callback taken over from the refused request
    // would be called.
    Seconds(5);
    EXPECT_FALSE(called);
}

TEST_F(AdServicesShowTest, ErrorsFromAServiceMoveOnToTheNextCandidate) {
    TestAdService::RegisterAs(5, {.throw_on_show = true});
    TestAdService::RegisterAs(1, {.throw_on_load = true});
    nlohmann::json doc = BaseDocument();
    doc["ad_networks"] = {Network(5, "Thrower"), Network(1, "Loader"), Network(7, "IronSource")};
    // Priorities 1, 2 and 3 fix the order of the services: the one that throws on show comes
    // first, the one whose load fails is second, and network 7 is left to succeed.
    doc["ads"] = nlohmann::json::array(
        {Location("double_coins", {Ad(5, "video", "rv5", 100, 1), Ad(1, "video", "rv1", 100, 2), Ad(7, "video", "rv7", 100, 3)})});
    StartEnabled(doc);
    EXPECT_TRUE(Logged("Failed to load ad from ad service ID: Loader with error: load exploded"));
    EXPECT_EQ(AdServices::state, AdServices::STATE_ENABLED);
    draws = {0};
    EXPECT_EQ(ShowAndFinish("double_coins"), (std::vector<bool>{true}));
    EXPECT_TRUE(Logged("Failed to show ad from ad service ID: Thrower with error: show exploded"));
    EXPECT_EQ(LastShownNetwork(), 7);
    std::vector<std::string> kinds;
    for (const auto& r : AdReporting::Recorded())
        if (r.kind == "error") kinds.push_back(r.fields[1] + " " + r.fields[2]);
    EXPECT_NE(std::find(kinds.begin(), kinds.end(), "ads_admob ads_failed_show"), kinds.end());
    EXPECT_NE(std::find(kinds.begin(), kinds.end(), "ads_chartboost ads_failed_load"), kinds.end());
}

TEST_F(AdServicesShowTest, TheGameIsSilentExactlyOnTheFramesAnAdIsShowing) {
    platform::SimulatedAdNetwork::SetWaitMode(true);
    StartEnabled();
    SimulatedAdNetwork::QueueShow(7, "video", {AdShowOutcome::WATCHED});
    SimulatedAdNetwork::QueueShow(17, "video", {AdShowOutcome::WATCHED});
    SimulatedAdNetwork::SetAdLength("video", 0.3);
    std::vector<float> volume;
    ASSERT_TRUE(AdServices::ShowAd("double_coins", nullptr));
    // Frame advances the network, drains the queue and then updates AdServices. The third frame
    // reaches 0.3 s, delivers the close and restores the volume in that same frame, which is why
    // two zeros are recorded and not three.
    for (int i = 0; i < 6; ++i) {
        Frame();
        volume.push_back(platform::Audio::MasterVolume());
    }
    // Three frames of ad, then the close reaches the service and sound is back.
    EXPECT_EQ(volume, (std::vector<float>{0, 0, 1, 1, 1, 1}));
}

TEST_F(AdServicesShowTest, LeavingTheAppDuringAShowIsReported) {
    platform::SimulatedAdNetwork::SetWaitMode(true);
    StartEnabled();
    // This pause comes before the show and must not count; of the later pair, the leaving counts
    // and the return does not, which makes exactly one report.
    AdServices::OnApllicationPause(true);
    ASSERT_TRUE(AdServices::ShowAd("double_coins", nullptr));
    AdServices::OnApllicationPause(true);
    AdServices::OnApllicationPause(false);
    int quits = 0;
    for (const auto& r : AdReporting::Recorded())
        if (r.kind == "log" && r.fields[2] == "ads_exit_while_playing") ++quits;
    EXPECT_EQ(quits, 1);
}

TEST_F(AdServicesShowTest, TheAdsLogListsEachLocationWithItsState) {
    // The unanswered load shows as a question mark: the few frames of StartEnabled are far short
    // of the ten-second limit, so the unit is still loading. The second movie_theater location
    // uses network 3, which the document does not define, so it gets no line.
    SimulatedAdNetwork::SetDefaultLoad(17, "video", {AdLoadOutcome::TIME_OUT});
    nlohmann::json doc = BaseDocument();
    doc["ads"] = {Location("between_scenes", {Ad(7, "interstitial", "is7")}), Location("movie_theater", {Ad(17, "video", "rv17")}),
                  Location("movie_theater", {Ad(3, "video", "rv3")})};
    StartEnabled(doc);
    EXPECT_EQ(AdServices::GetAdsLog(),
              "between_scenes: IronSource interstitial (<b><color=green>+</color></b>)\n"
              "movie_theater: Pebblin video (<b>?</b>)\n");
    EXPECT_EQ(AdServices::GetAdsLogForLocation("start"), "");
}

}  // namespace
