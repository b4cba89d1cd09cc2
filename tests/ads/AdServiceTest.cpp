// The service base: its show lock, what counts as watched, its show
// counters and the ad-event tracking addresses it builds.
#include "tests/ads/AdsFixture.h"

#include <chrono>
#include <cmath>

#include "ads/AdClock.h"
#include "ads/AdData.h"
#include "ads/AdLocation.h"
#include "ads/AdService.h"

using Pebblin::AdData;
using Pebblin::AdLocation;
using Pebblin::AdReporting;
using Pebblin::AdService;
using Pebblin::AdServices;

namespace {

// Drives a bare AdService directly instead of through the orchestrator's frames. The fixture's
// wall clock moves only when a test adds to it, so time on screen and the frame time passed to
// Update can be varied separately.
class AdServiceTest : public slidehaul_test::AdsFixture {
protected:
    void SetUp() override {
        // The base set-up resets the configuration, so the document must be installed after it.
        AdsFixture::SetUp();
        auto doc = BaseDocument();
        // The watched threshold, in seconds, that the reward-time cases are built around.
        doc["settings"]["ad_reward_time"] = 10.0;
        Install(doc);
        service.title = "Iron Source";
        service.service_id = 7;
        service.state = AdService::STATE_ENABLED;
    }
    // Addresses in the order they were recorded; other kinds of record, such as errors, are left
    // out.
    std::vector<std::string> Urls() const {
        std::vector<std::string> out;
        for (const auto& r : AdReporting::Recorded())
            if (r.kind == "url") out.push_back(r.fields[0]);
        return out;
    }
    AdService service;
};

TEST_F(AdServiceTest, TheShowLockEndsAShowAfterFiveSecondsOfFrameTime) {
    // A lost close event ends the show as watched; a rewarded video that
    // never opened was not watched and pays nothing.
    struct Case {
        const char* type;
        bool opened;
        bool completed;
    };
    const Case cases[] = {{"video", true, true}, {"video", false, false}, {"interstitial", false, true}};
    for (const Case& c : cases) {
        AdReporting::ClearRecorded();
        AdData unit(7, "k", "", c.type, nullptr);
        service.state = AdService::STATE_ENABLED;
        // The previous case used up the countdown, so an update in the enabled state must bring it
        // back to its full value before the next show.
        service.Update(0.1);
        EXPECT_EQ(service.ad_failed_timeout, AdService::AD_FAILED_TIMEOUT_ANDROID);
        service.AdStarted();   // left over from the show before: each show starts unopened
        service.ShowAd(&unit);
        // The state is set by hand, which puts the following updates on the show lock's countdown.
        service.state = AdService::STATE_SHOWING_AD;
        if (c.opened) service.AdStarted();
        // 49 steps of 0.1 s make 4.9 s, just short of the five-second lock.
        for (int i = 0; i < 49; ++i) service.Update(0.1);
        EXPECT_EQ(service.state, AdService::STATE_SHOWING_AD);
        // The tiny extra makes up for rounding in the repeated subtraction of 0.1, so the lock
        // surely runs out on this step.
        service.Update(0.1 + 1e-9);
        EXPECT_EQ(service.state, AdService::STATE_ENABLED);
        EXPECT_EQ(service.ad_completed, c.completed) << c.type << (c.opened ? " opened" : " never opened");
        std::vector<std::vector<std::string>> errors;
        for (const auto& r : AdReporting::Recorded())
            if (r.kind == "error") errors.push_back(r.fields);
        // Exactly one error is expected per case, which is why the records are cleared at the top
        // of the loop. The title "Iron Source" appears in it lowercased and without its space.
        EXPECT_EQ(errors, (std::vector<std::vector<std::string>>{{"ads", "ads_ironsource", "ads_removed_show_lock", ""}}));
    }
}

TEST_F(AdServiceTest, AnAdLongerOnScreenThanTheRewardTimeCountsAsWatched) {
    struct Case {
        double seconds;
        bool reported;
        bool completed;
    };
    // The limit is strict: 12 s counts without a report, exactly 10 s does not. A reported
    // completion counts even after 1 s.
    const Case cases[] = {{12.0, false, true}, {8.0, false, false}, {10.0, false, false}, {1.0, true, true}};
    AdData unit(7, "k", "", "video", nullptr);
    for (const Case& c : cases) {
        service.ShowAd(&unit);
        service.state = AdService::STATE_SHOWING_AD;
        // Only the wall clock advances and Update is not called, so the show lock plays no part in
        // these cases.
        wall += c.seconds;
        service.AdCompleted(c.reported);
        EXPECT_EQ(service.ad_completed, c.completed) << c.seconds << " s, reported " << c.reported;
        EXPECT_EQ(service.state, AdService::STATE_ENABLED);
    }
}

TEST_F(AdServiceTest, TimeOnScreenIsCountedOnTheMonotonicClock) {
    // The device's date and time may be set back or forward while an ad is
    // up; the steady clock is the one that never moves with them.
    Pebblin::AdClock::real_clock = nullptr;
    const double steady = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    // The two clock reads happen at slightly different moments, hence a tolerance of one second.
    EXPECT_NEAR(Pebblin::AdClock::RealNow(), steady, 1.0);
    const double system = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    // The steady clock's starting point is unspecified and may happen to lie near the system
    // clock's; the two could not be told apart then, so the check is skipped.
    if (std::abs(system - steady) > 60.0) EXPECT_GT(std::abs(Pebblin::AdClock::RealNow() - system), 60.0);
}

// Whole addresses are compared, so the order of the parameters is part of the expectation. Without
// a location the id, key, keyword and campaign are left out, and only "show" events carry
// ad_count.
TEST_F(AdServiceTest, TrackingAddressesByEvent) {
    AdData unit(7, "rv7", "", "video", nullptr);
    AdLocation location(Pebblin::AdLocationKeyword("double_coins"), 10, 5, 47, 100, 1);
    // ad_key comes from the unit attached here, while the id 47 and campaign 5 come from the
    // location itself.
    location.ad = &unit;
    service.TrackEvent("show", &location, "video");
    service.TrackEvent("show", nullptr, "panel");
    service.TrackEvent("click", nullptr, "video");
    service.TrackEvent("request", nullptr, "video");   // dropped: request tracking is off
    service.TrackEvent("", nullptr, "video");          // dropped
    service.TrackEvent("load", nullptr, "");           // dropped
    const std::string base = "https://tracker.invalid/ad?action=";
    EXPECT_EQ(Urls(), (std::vector<std::string>{
                          base + "show&ad_network=Iron%20Source&ad_type=video&ad_count=1&ad_id=47&ad_key=rv7&ad_location=double_coins&ad_campaign_id=5",
                          base + "show&ad_network=Iron%20Source&ad_type=panel&ad_count=0",
                          base + "click&ad_network=Iron%20Source&ad_type=video",
                      }));
    // Of the tracked events only the video show counts: the click adds nothing.
    EXPECT_EQ(AdServices::rewarded_videos_shown, 1);
    EXPECT_EQ(AdServices::total_shown, 1) << "a panel counts nowhere";

    // Switching the setting on affects the very next event of the same service object.
    Pebblin::AppConfig::settings.ad_requests_tracker_enabled = true;
    service.TrackEvent("request", nullptr, "video");
    EXPECT_EQ(Urls().back(), base + "request&ad_network=Iron%20Source&ad_type=video");
    service.title.clear();
    service.TrackEvent("show", nullptr, "video");
    // Three addresses from the first batch and one request make four; the show without a title
    // adds none.
    EXPECT_EQ(Urls().size(), 4u) << "a service without a title tracks nothing";
}

// Unescaped, the "&", "=" and "#" in these values would add parameters or cut the address short. A
// space becomes %20 and a plus %2B, so they stay distinct, and "é" is encoded as its two UTF-8
// bytes, C3 and A9.
TEST_F(AdServiceTest, TrackingValuesArePercentEncoded) {
    AdData unit(7, "key&ad_id=999#x", "", "video", nullptr);
    AdLocation location(Pebblin::AdLocationKeyword("double coins+é"), 10, 5, 47, 100, 1);
    location.ad = &unit;
    service.title = "Net&Co";
    service.TrackEvent("click", &location, "video");
    // Stops the test before the first element is read from an empty list.
    ASSERT_EQ(Urls().size(), 1u);
    EXPECT_EQ(Urls()[0],
              "https://tracker.invalid/ad?action=click&ad_network=Net%26Co&ad_type=video&ad_id=47"
              "&ad_key=key%26ad_id%3D999%23x&ad_location=double%20coins%2B%C3%A9&ad_campaign_id=5");
}

TEST_F(AdServiceTest, ShowCountersByType) {
    struct Case {
        const char* event;
        const char* type;
        int interstitials, interstitial_videos, videos, total;
    };
    // The expected numbers are running totals over the rows, starting from the zeros the fixture's
    // reset leaves, so reordering rows changes them. An interstitial video raises its own counter
    // and the total, from 1 to 2, but not the plain interstitials. The banner show, the click and
    // the finished event leave the counters as they were.
    const Case cases[] = {{"show", "interstitial", 1, 0, 0, 1},   {"show", "interstitial_video", 1, 1, 0, 2},
                          {"show", "video", 1, 1, 1, 3},          {"show", "banner", 1, 1, 1, 3},
                          {"click", "video", 1, 1, 1, 3},         {"finished", "interstitial", 1, 1, 1, 3}};
    for (const Case& c : cases) {
        service.UpdateSessionAdStats(c.event, c.type);
        EXPECT_EQ(AdServices::interstitials_shown, c.interstitials) << c.event << " " << c.type;
        EXPECT_EQ(AdServices::interstitial_videos_shown, c.interstitial_videos);
        EXPECT_EQ(AdServices::rewarded_videos_shown, c.videos);
        EXPECT_EQ(AdServices::total_shown, c.total);
    }
}

}  // namespace
