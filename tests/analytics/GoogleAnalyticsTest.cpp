// Web analytics hits as the local services server received them: sampling,
// holding hits until the configuration arrives, their exact queries.
#include <algorithm>
#include <deque>

#include "analytics/GoogleAnalytics.h"
#include "platform/core/Screen.h"
#include "tests/services/ServicesFixture.h"

namespace slidehaul_test {

using Pebblin::ABTesting;
using Pebblin::AppConfig;
using Pebblin::GoogleAnalytics;
using Pebblin::SavedData;

// Checks each web analytics hit by the exact query the local server received. Hits tracked before
// the configuration is loaded wait in url_stack; the first Update after that decides whether they
// are sent or dropped, and sent ones pass through the shared Outbox. Step moves this chain forward
// and Hits waits for it to empty. The client, the configuration and the A/B state are static, so
// they are set back around each test. The sampling draw comes from draws_left instead of real
// chance.
class WebAnalytics : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        StartServers();
        // The servers must be running by now, because their address is part of the setting.
        platform::Settings::SetString(GoogleAnalytics::SETTING_COLLECT_URL, primary->BaseUrl() + "/collect");
        // This size comes back as sr and vp in every expected query built with Tail.
        platform::Device::SetScreenSize(1080, 1920);
        // Hands out the queued draws in order, then 0.0 for good. A test that queues nothing
        // therefore draws the lowest value and falls inside its share.
        Pebblin::ServiceRandom::SetSourceForTests([this] {
            double r = draws_left.empty() ? 0.0 : draws_left.front();
            if (!draws_left.empty()) draws_left.pop_front();
            return r;
        });
        ABTesting::state = ABTesting::STATE_DISABLED;
        GoogleAnalytics::Reset();
    }
    void TearDown() override {
        GoogleAnalytics::Reset();
        ABTesting::state = ABTesting::STATE_DISABLED;
        ServicesFixture::TearDown();
    }

    // Puts the configuration in place without fetching it. Nothing happens here yet: the client
    // notices at its next Update, so a Step has to follow.
    static void Loaded(const std::string& ga_id, double share, const std::string& global_ga_id = "") {
        AppConfig::state = AppConfig::STATE_LOADED;
        AppConfig::settings.ga_id = ga_id;
        AppConfig::settings.ga_track_amount = share;
        AppConfig::settings.global_ga_id = global_ga_id;
    }
    // The client gets dt first, so held hits age and may be released, and the Outbox gets its turn
    // last, in the same step.
    static void Step(double dt) {
        GoogleAnalytics::Update(dt);
        platform::Http::Poll();
        Pebblin::Outbox::Shared().Update(dt);
    }
    // Waits until everything on its way has arrived, then gives all analytics requests sorted,
    // since their order of arrival is not fixed. Tests with several hits must sort what they
    // expect as well.
    std::vector<std::string> Hits() {
        EXPECT_TRUE(Drain());
        std::vector<std::string> targets;
        for (const auto& request : primary->RequestsOfKind("analytics")) targets.push_back(AsSentAlone(request));
        std::sort(targets.begin(), targets.end());
        return targets;
    }
    // The escaped part reads "Pebblin/1 (Android; Desktop)". Screen and viewport are both the size
    // set in SetUp.
    std::string Tail() const {
        return "&ua=Pebblin%2F1%20%28Android%3B%20Desktop%29&sr=1080x1920&vp=1080x1920";
    }
    // Read from the saved data each time, so call it only once the player id exists; before that
    // it is empty.
    std::string Cid() const { return SavedData::player_id.value_or(""); }

    std::deque<double> draws_left;
};

// A hit that had to wait carries its age in milliseconds as qt, counted from the moment it was
// tracked.
TEST_F(WebAnalytics, HeldHitsGoOutWithTheirAgeOnceTheConfigurationArrives) {
    SavedData::first_run = false;
    draws_left = {0.1};
    GoogleAnalytics::Init();
    ASSERT_EQ(GoogleAnalytics::state, GoogleAnalytics::STATE_INITIALIZING);
    GoogleAnalytics::TrackPageview("Loader");
    Step(0.25);
    GoogleAnalytics::TrackEvent("progress", std::string("suitcase opened"), std::nullopt, GoogleAnalytics::NO_VALUE);
    Step(0.5);
    // Before the configuration nothing may reach the server, but both hits must still be held.
    EXPECT_TRUE(Hits().empty());
    ASSERT_EQ(GoogleAnalytics::url_stack.size(), 2u);

    // The space in the property id shows that it is escaped, as %20, in the query.
    Loaded("UA-1 x", 1.0);
    Step(0.125);
    EXPECT_EQ(GoogleAnalytics::state, GoogleAnalytics::STATE_ENABLED);
    EXPECT_TRUE(GoogleAnalytics::url_stack.empty());
    EXPECT_TRUE(LogHas("Google analytics enabled"));
    // Tracked once the client is enabled, so it goes straight out and has no qt.
    GoogleAnalytics::TrackEvent("avarage_coins_collected", std::string("Level_010"), std::string("total_coins"), 250);
    const std::string base = "/collect?v=1&ds=app&tid=UA-1%20x";
    // The pageview waited 0.25 + 0.5 + 0.125 = 0.875 s, hence 875. The event came after the first
    // step and waited 0.625 s, hence 625. The steps are exact binary fractions, so no rounding can
    // shift these numbers.
    std::vector<std::string> expected = {
        base + "&t=screenview&cid=" + Cid() + "&cd=Loader&an=app&av=1.2.3" + Tail() + "&qt=875",
        base + "&t=event&cid=" + Cid() + "&ec=progress&ea=suitcase%20opened" + Tail() + "&qt=625",
        base + "&t=event&cid=" + Cid() + "&ec=avarage_coins_collected&ea=Level_010&el=total_coins&ev=250" + Tail(),
    };
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Hits(), expected);
}

TEST_F(WebAnalytics, SamplingIsDecidedOncePerInstall) {
    struct Launch {
        double share;
        int32_t state;
    };
    // Drawn 0.5: outside a share of 0.3, and out for good even when the share grows.
    draws_left = {0.5};
    // Only one draw is queued. If the second launch drew again it would get 0.0, which lies inside
    // its share of 1.0, and the client would be enabled; staying skipped proves that the stored
    // decision is used.
    for (const Launch& launch : {Launch{0.3, GoogleAnalytics::STATE_SKIPPED}, Launch{1.0, GoogleAnalytics::STATE_SKIPPED}}) {
        Relaunch();
        GoogleAnalytics::Reset();
        GoogleAnalytics::Init();
        GoogleAnalytics::TrackPageview("Loader");
        Loaded("UA-1", launch.share);
        Step(0.02);
        EXPECT_EQ(GoogleAnalytics::state, launch.state);
        // The default of -1 tells a stored 0 from a value that was never saved.
        EXPECT_EQ(SavedData::GetInt(GoogleAnalytics::GA_TRACK_ENABLED, -1), 0);
    }
    EXPECT_DOUBLE_EQ(SavedData::GetDouble(GoogleAnalytics::GA_TRACK_AMOUNT, -1), 0.5);
    EXPECT_TRUE(Hits().empty());
}

// The stored draw of 0.25 lies below the share of 0.3, so hits are sent. A fresh draw would have
// been 0.0, so reading 0.25 after Init shows that the stored one was taken.
TEST_F(WebAnalytics, AStoredDrawInsideTheShareSends) {
    SavedData::SetDouble(GoogleAnalytics::GA_TRACK_AMOUNT, 0.25);
    SavedData::SetInt(GoogleAnalytics::GA_TRACK_ENABLED, 1);
    GoogleAnalytics::Init();
    EXPECT_DOUBLE_EQ(GoogleAnalytics::device_track_amount, 0.25);
    Loaded("UA-2", 0.3);
    Step(0.02);
    EXPECT_EQ(GoogleAnalytics::state, GoogleAnalytics::STATE_ENABLED);
}

// A share of 1.0 rules out sampling as the reason: the empty property id alone disables the
// client. The hit held until then is dropped, and the later one is not sent either.
TEST_F(WebAnalytics, WithoutAPropertyIdNothingIsSent) {
    GoogleAnalytics::Init();
    GoogleAnalytics::TrackPageview("Loader");
    Loaded("", 1.0);
    Step(0.02);
    EXPECT_EQ(GoogleAnalytics::state, GoogleAnalytics::STATE_DISABLED);
    GoogleAnalytics::TrackEvent("progress", std::string("level_started"), std::string("Level_001"), GoogleAnalytics::NO_VALUE);
    EXPECT_TRUE(Hits().empty());
}

// The assignment is added at the end of each query to the game's own property, to held and direct
// hits alike. The extra hit to the global property is built differently and goes without it.
TEST_F(WebAnalytics, ABAssignmentRidesOnEveryHitButTheGlobalSession) {
    SavedData::first_run = true;
    ABTesting::state = ABTesting::STATE_ENABLED;
    ABTesting::test_id = 5;
    ABTesting::variant_id = 2;
    GoogleAnalytics::Init();
    GoogleAnalytics::TrackEvent("game_started", std::nullopt, std::nullopt, GoogleAnalytics::NO_VALUE);
    Loaded("UA-3", 1.0, "UA-GLOBAL");
    // A step of no length enables the client without ageing the held hit, which is why its qt is
    // 0.
    Step(0.0);
    GoogleAnalytics::TrackEvent("onboarding", std::string("moved_game_object"), std::nullopt, GoogleAnalytics::NO_VALUE);
    std::vector<std::string> expected = {
        "/collect?v=1&ds=app&tid=UA-3&t=event&cid=" + Cid() + "&ec=game_started" + Tail() + "&qt=0&xid=5&xvar=2",
        "/collect?v=1&ds=app&tid=UA-3&t=event&cid=" + Cid() + "&ec=onboarding&ea=moved_game_object" + Tail() + "&xid=5&xvar=2",
        "/collect?v=1&ds=app&tid=UA-GLOBAL&ds=app&t=event&cid=" + Cid() +
            "&ec=App&ea=Version&el=Slidehaul_2021-02-25&an=com.pebblin.slidehaul&sr=1080x1920",
    };
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Hits(), expected);
}

// Here the configuration is really fetched from the primary server, and loading it is itself
// tracked, with the source it came from as the action.
TEST_F(WebAnalytics, ConfigurationLoadIsAnEvent) {
    WriteDocument(primary_root(), Document({{"ga_id", "UA-9"}}));
    GoogleAnalytics::Init();
    AppConfig::Init();
    // Updating with 0.0 inside the condition lets the client notice the configuration without
    // adding to the age of the held hit, so qt stays 0 however long the fetch takes.
    ASSERT_TRUE(RunUntil([] {
        Pebblin::GoogleAnalytics::Update(0.0);
        return Pebblin::GoogleAnalytics::state != Pebblin::GoogleAnalytics::STATE_INITIALIZING;
    }));
    const auto hits = Hits();
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0], "/collect?v=1&ds=app&tid=UA-9&t=event&cid=" + Cid() + "&ec=Config%20Loaded&ea=primary" + Tail() + "&qt=0");
}

}  // namespace slidehaul_test

namespace slidehaul_test {

// Replaces the address from SetUp before Init. Three events are tracked, yet the refusal is logged
// once and the Outbox stays empty.
TEST_F(WebAnalytics, APlainHttpCollectionAddressIsRefusedAndSaidOnce) {
    platform::Settings::SetString(GoogleAnalytics::SETTING_COLLECT_URL, "http://127.0.0.1:1/collect");
    SavedData::first_run = false;
    draws_left = {0.1};
    GoogleAnalytics::Init();
    Loaded("UA-1", 1.0);
    Step(0.1);
    for (int i = 0; i < 3; ++i) GoogleAnalytics::TrackEvent("progress", std::nullopt, std::nullopt, GoogleAnalytics::NO_VALUE);
    EXPECT_EQ(Pebblin::Outbox::Shared().Pending(), 0u) << "nothing kept that can never go";
    EXPECT_EQ(Count("Web analytics: hits are not sent to http://127.0.0.1:1/collect: only https addresses are fetched"), 1);
}

TEST_F(WebAnalytics, HitsReportTheScreenTheGameDrawsOn) {
    // Drops the size set in SetUp, which would otherwise hide the values given to Screen below.
    platform::Device::ResetOverrides();
    const int width = platform::Screen::width, height = platform::Screen::height;
    platform::Screen::width = 720;
    platform::Screen::height = 1600;
    SavedData::first_run = false;
    draws_left = {0.1};
    GoogleAnalytics::Init();
    Loaded("UA-1", 1.0);
    Step(0.1);
    GoogleAnalytics::TrackEvent("progress", std::nullopt, std::nullopt, GoogleAnalytics::NO_VALUE);
    const auto hits = Hits();
    // The real size is put back before the assertions, because a failed ASSERT leaves the test at
    // once and would hand 720x1600 on to the tests after it.
    platform::Screen::width = width;
    platform::Screen::height = height;
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_NE(hits[0].find("&sr=720x1600&vp=720x1600"), std::string::npos) << hits[0];
}

}  // namespace slidehaul_test
