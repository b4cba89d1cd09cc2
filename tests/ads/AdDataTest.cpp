// An ad unit's load states, its retry back-off and its attempt limit.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "ads/AdClock.h"
#include "ads/AdData.h"
#include "ads/AdService.h"

using Pebblin::AdData;
using Pebblin::AdService;

namespace {

// The wait for attempt n is 3 * 2^(n-1) seconds, so attempt 4 gives 3 * 8 = 24, and zero or a
// negative count gives no wait. Attempt 62 gives 3 * 2^61, which is still below 2^63. Attempt 63
// would need 3 * 2^62, which a signed 64-bit value cannot hold, so from there on the result stays
// at the maximum.
TEST(AdData, BackOffLengthDoublesFromThreeSecondsAndNeverWraps) {
    constexpr int64_t MAX = std::numeric_limits<int64_t>::max();
    struct Case {
        int iteration;
        int64_t seconds;
    };
    const Case cases[] = {{std::numeric_limits<int>::min(), 0},
                          {-1, 0},
                          {0, 0},
                          {1, 3},
                          {2, 6},
                          {3, 12},
                          {4, 24},
                          {31, int64_t{3} << 30},   // past what 32 bits hold
                          {33, int64_t{3} << 32},
                          {62, int64_t{3} << 61},   // the last that fits
                          {63, MAX},
                          {64, MAX},
                          {std::numeric_limits<int>::max(), MAX}};
    for (const Case& c : cases) EXPECT_EQ(AdData::GetTimeoutLenght(c.iteration), c.seconds) << "iteration " << c.iteration;
}

// A load sets the attempt count to -1, so the SetEmpty after a show raises it to 0, which means no
// wait. The failures that follow raise it to 1, 2, 3 and 4, giving 3, 6, 12 and 24 seconds.
TEST(AdData, AShownUnitReloadsAtOnceThenFailuresWaitThreeSixTwelve) {
    AdData unit(7, "key", "key_nc", "video", nullptr);
    unit.SetStartedLoading();
    EXPECT_EQ(unit.state, AdData::STATE_LOADING);
    EXPECT_EQ(unit.preload_timeout, AdData::LOAD_TIMEOUT);
    unit.SetLoaded();
    EXPECT_EQ(unit.state, AdData::STATE_LOADED);
    EXPECT_EQ(unit.attempt, -1);

    unit.SetEmpty();   // shown and used up
    EXPECT_EQ(unit.state, AdData::STATE_EMPTY);
    EXPECT_EQ(unit.attempt, 0);
    EXPECT_EQ(unit.preload_timeout, 0.0);

    // Each round starts a load first, which overwrites preload_timeout with LOAD_TIMEOUT. The
    // value compared is therefore the one the failure has just set.
    for (double expected : {3.0, 6.0, 12.0, 24.0}) {
        unit.SetStartedLoading();
        unit.SetFailedToLoad();
        EXPECT_EQ(unit.state, AdData::STATE_EMPTY);
        EXPECT_EQ(unit.preload_timeout, expected);
    }
    unit.SetStartedLoading();
    unit.SetLoaded();
    unit.SetEmpty();
    EXPECT_EQ(unit.preload_timeout, 0.0) << "a successful load resets the count";
}

// One more increment at the largest int would overflow, so the count has to stay where it is. The
// wait is then the saturated 64-bit maximum, cast to double on both sides of the comparison.
TEST(AdData, TheAttemptCountStopsAtItsLargestValue) {
    AdData unit(7, "key", "", "video", nullptr);
    unit.attempt = std::numeric_limits<int>::max();
    unit.SetFailedToLoad();
    EXPECT_EQ(unit.attempt, std::numeric_limits<int>::max());
    EXPECT_EQ(unit.preload_timeout, static_cast<double>(std::numeric_limits<int64_t>::max()));
}

TEST(AdData, LimitsComeFromTheServiceByType) {
    AdService service;
    service.max_interstitial_attempts = 2;
    service.max_interstitial_video_attempts = 3;
    service.max_rewarded_video_attempts = 4;
    service.max_panel_attempts = 5;
    service.max_banner_attempts = 6;
    struct Case {
        const char* type;
        int limit;
    };
    // The five limits all differ, so a type that picked up its neighbour's limit would show. Types
    // without a limit of their own get -1, which CanLoadAd takes as unlimited.
    const Case cases[] = {{"interstitial", 2}, {"interstitial_video", 3}, {"video", 4}, {"panel", 5}, {"banner", 6},
                          {"static", -1},      {"more_apps", -1},         {"", -1}};
    for (const Case& c : cases) {
        AdData unit(7, "k", "", c.type, nullptr);
        unit.SetAdService(&service);
        EXPECT_EQ(unit.ad_service, &service);
        EXPECT_EQ(unit.max_attempts, c.limit) << c.type;
    }
}

// The count must reach the limit before loading stops: with a limit of 2 the first failure still
// allows another try and the second does not. SetLoaded puts the count back to -1, which opens
// loading again.
TEST(AdData, CanLoadUntilTheLimitOfFailuresInARow) {
    AdService service;
    service.max_interstitial_attempts = 2;
    AdData unit(7, "k", "", "interstitial", nullptr);
    unit.SetAdService(&service);
    EXPECT_TRUE(unit.CanLoadAd());
    unit.SetFailedToLoad();
    EXPECT_TRUE(unit.CanLoadAd());
    unit.SetFailedToLoad();
    EXPECT_FALSE(unit.CanLoadAd()) << "two failures in a row reach the limit of 2";
    unit.SetLoaded();   // a later loaded report from the network
    EXPECT_TRUE(unit.CanLoadAd());

    AdData unlimited(7, "k", "", "video", nullptr);
    unlimited.SetAdService(&service);   // -1: no limit
    for (int i = 0; i < 50; ++i) unlimited.SetFailedToLoad();
    EXPECT_TRUE(unlimited.CanLoadAd());
}

TEST(AdData, LoadTimeIsMeasuredOnTheEngineClock) {
    double now = 5.0;
    Pebblin::AdClock::running_clock = [&] { return now; };
    AdData unit(7, "k", "", "video", nullptr);
    unit.SetStartedLoading();
    EXPECT_EQ(unit.start_load_time, 5.0);
    // The clock is a static hook and the lambda refers to the local now, so it must be cleared
    // before this test returns.
    Pebblin::AdClock::running_clock = nullptr;
}

TEST(AdService, EventsMatchUnitsByTypeAndByKeyUnlessTheKeyIsEmpty) {
    AdService service;
    AdData a(7, "a", "", "video", nullptr), b(7, "b", "", "video", nullptr), c(7, "c", "", "interstitial", nullptr);
    service.ads = {&a, &b, &c};
    service.SetAdLoaded("b", "video");
    EXPECT_EQ(a.state, AdData::STATE_EMPTY);
    EXPECT_EQ(b.state, AdData::STATE_LOADED);
    // An empty key addresses the units of the type as a group: a becomes loaded though it never
    // started, while c, an interstitial, keeps its state.
    service.SetAdLoaded("", "video");   // even units that were not loading
    EXPECT_EQ(a.state, AdData::STATE_LOADED);
    EXPECT_EQ(c.state, AdData::STATE_EMPTY);
    service.SetAdFailedToLoad("", "video");
    EXPECT_EQ(a.state, AdData::STATE_EMPTY);
    // The loaded report had set the count to -1, so this first failure brings it to 0, not 1.
    EXPECT_EQ(a.attempt, 0);
    EXPECT_EQ(service.GetAdState("", "video"), AdData::STATE_EMPTY);
    // -1 stands for no matching unit, whether the type or the key is the part that is not found.
    EXPECT_EQ(service.GetAdState("", "banner"), -1);
    EXPECT_EQ(service.GetAdState("zzz", "video"), -1);
}

}  // namespace
