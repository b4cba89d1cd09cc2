// The event-tracking client's sampling, per-launch cap and requests, checked
// as the local services server received them.
#include <algorithm>
#include <deque>

#include "analytics/LedgerlyWrapper.h"
#include "analytics/StatsTracker.h"
#include "services/SDKDebug.h"
#include "tests/services/ServicesFixture.h"

namespace slidehaul_test {

using Pebblin::AppConfig;
using Pebblin::LedgerlyWrapper;
using Pebblin::SavedData;

// Checks the event client and the ad tracker end to end: a test configures the client, logs
// events, lets the outgoing requests finish and compares the addresses the primary server
// received. The sampling source is replaced by a scripted queue, so whether an install reports is
// decided by the test, and the number of draws can be checked. Configure must come before the
// first Log, and again after each Relaunch.
class EventTracking : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        StartServers();
        // With the queue empty the draw is 0.0, which falls within any share, so tests that don't
        // care about sampling always report.
        Pebblin::ServiceRandom::SetSourceForTests([this] {
            ++draws;
            double r = draws_left.empty() ? 0.0 : draws_left.front();
            if (!draws_left.empty()) draws_left.pop_front();
            return r;
        });
    }

    // The configuration as installed, with the event-tracking settings.
    void Configure(bool enabled, double init_amount, int max_events) {
        // The loaded state is set by hand, so no configuration has to be fetched. Init comes last
        // because it takes up the settings written above it; a test that changes the address
        // afterwards has to call Init again.
        AppConfig::state = AppConfig::STATE_LOADED;
        AppConfig::platform_name = "android";
        AppConfig::production_app_id = "42";
        AppConfig::settings.ledgerly_url = primary->BaseUrl() + "/ledgerly";
        AppConfig::settings.ledgerly_enabled = enabled;
        AppConfig::settings.ledgerly_init_amount = init_amount;
        AppConfig::settings.ledgerly_max_events = max_events;
        LedgerlyWrapper::Init();
    }

    // Drains first, so requests still under way are counted. The server keeps what it received
    // across a Relaunch, so the result covers the whole test, not just the current launch. The
    // targets come without the outbox's event_id, which would otherwise defeat exact comparison.
    std::vector<std::string> Received(const std::string& kind) {
        EXPECT_TRUE(Drain());
        std::vector<std::string> targets;
        for (const auto& request : primary->RequestsOfKind(kind)) targets.push_back(AsSentAlone(request));
        return targets;
    }

    // The tail shared by the events' addresses; its last value matches the id set in Configure.
    const std::string suffix = "&plaform=android&bundle_id=com.pebblin.slidehaul&app_version=1.2.3&production_app_id=42";
    std::deque<double> draws_left;
    int draws = 0;
};

TEST_F(EventTracking, RequestShapes) {
    draws_left = {0.0};
    Configure(true, 1.0, 10);
    struct Case {
        const char* category;
        const char* object;
        const char* type;
        std::string message;
        double value;
        std::string target;
    };
    // A value of 0.0 leaves the value field out, while others, negative ones included, are written
    // with two decimals: 12.345 becomes 12.35. Escapes use lower-case hex and work byte by byte,
    // so the two-byte é becomes %c3%a9 in any letter case the comparison below accepts as written.
    const Case cases[] = {
        {"app_config", "none", "config_loaded", "source primary", 0.0,
         "/ledgerly?category=app_config&object=none&type=config_loaded&msg=source%20primary"},
        {"ads", "ads_pebblin", "ads_shown", "completed True", 2.5,
         "/ledgerly?category=ads&object=ads_pebblin&type=ads_shown&value=2.50&msg=completed%20True"},
        {"ads", "ads_kidoz", "ads_failed_show", "a&b#c+d%e f\xC3\xA9/?=", 12.345,
         "/ledgerly?category=ads&object=ads_kidoz&type=ads_failed_show&value=12.35"
         "&msg=a%26b%23c%2Bd%25e%20f%C3%A9%2F%3F%3D"},
        {"ads", "ads_ironsource", "ads_exit_while_playing", "none", -1.0,
         "/ledgerly?category=ads&object=ads_ironsource&type=ads_exit_while_playing&value=-1.00&msg=none"},
    };
    for (const Case& c : cases) LedgerlyWrapper::Log(c.category, c.object, c.type, c.message, c.value);
    // Requests run side by side, so they may arrive in any order.
    auto received = Received("ledgerly");
    std::vector<std::string> expected;
    for (const Case& c : cases) expected.push_back(c.target + suffix);
    std::sort(received.begin(), received.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(received, expected);
}

TEST_F(EventTracking, OddBuildValuesAreEscapedToo) {
    platform::Settings::SetString("app_version", "1.2 beta+1&x=#");
    Configure(true, 1.0, 10);
    // Set after Init and still expected in the request, so the id is read when an event is logged,
    // not when the client starts.
    AppConfig::production_app_id = "4 2";
    LedgerlyWrapper::LogError("ads", "ads_admob", "ads_failed_init", "");
    const auto received = Received("ledgerly");
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0], "/ledgerly?category=ads&object=ads_admob&type=ads_failed_init&msg="
                           "&plaform=android&bundle_id=com.pebblin.slidehaul&app_version=1.2%20beta%2B1%26x%3D%23"
                           "&production_app_id=4%202");
    // The parsed query is counted as well: an unescaped & in the version would split it into an
    // extra field.
    const auto requests = primary->RequestsOfKind("ledgerly");
    ASSERT_EQ(requests.size(), 1u);
    // The eight fields, then the outbox's message id.
    ASSERT_EQ(requests[0].query.size(), 9u);
    EXPECT_EQ(requests[0].query.back().first, "event_id");
}

// Sampling is on and the cap is 10, so only the event type can explain the silence. The counter
// stays at 0, so such events don't use up the launch's allowance.
TEST_F(EventTracking, LoadedEventsNeverLeaveTheDevice) {
    Configure(true, 1.0, 10);
    LedgerlyWrapper::Log("ads", "ads_pebblin", LedgerlyWrapper::LOG_TYPE_AD_LOADED, "video", 1.5);
    EXPECT_TRUE(Received("ledgerly").empty());
    EXPECT_EQ(LedgerlyWrapper::events_logged, 0);
}

TEST_F(EventTracking, AtMostTheConfiguredNumberPerLaunch) {
    Configure(true, 1.0, 3);
    for (int i = 0; i < 5; ++i) LedgerlyWrapper::Log("ads", "none", "ads_shown", "n" + std::to_string(i), 0);
    auto received = Received("ledgerly");
    ASSERT_EQ(received.size(), 3u);
    // The targets differ only in their message, so sorting puts n0, n1 and n2 at indexes 0 to 2.
    // These being the ones that arrived shows that the first events are kept and n3 and n4
    // dropped.
    std::sort(received.begin(), received.end());
    for (int i = 0; i < 3; ++i) EXPECT_NE(received[i].find("msg=n" + std::to_string(i) + "&"), std::string::npos);

    // A new launch starts its count afresh. The three earlier requests were already drained, so
    // the new one is the fourth and stands last.
    Relaunch();
    Configure(true, 1.0, 3);
    LedgerlyWrapper::Log("ads", "none", "ads_shown", "next launch", 0);
    received = Received("ledgerly");
    ASSERT_EQ(received.size(), 4u);
    EXPECT_NE(received[3].find("msg=next%20launch&"), std::string::npos);
}

TEST_F(EventTracking, SamplingIsDrawnOncePerInstall) {
    struct Step {
        bool switch_on;
        double init_amount;
        bool enabled;
    };
    draws_left = {0.3};
    // With a draw of 0.3, a share of 0.25 leaves the install out, 0.5 takes it in, and 0.3 does
    // too because the bound is inclusive. The switch overrides even a full share. Two enabled
    // steps give the two requests expected below.
    const Step steps[] = {{true, 0.25, false}, {true, 0.5, true}, {true, 0.3, true}, {false, 1.0, false}, {true, 0.0, false}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.init_amount);
        Relaunch();
        Configure(s.switch_on, s.init_amount, 3);
        EXPECT_EQ(LedgerlyWrapper::enabled, s.enabled);
        LedgerlyWrapper::Log("ads", "none", "ads_shown", "x", 0);
    }
    // A second draw would have found the queue empty and returned 0.0, which would also have
    // enabled the last step.
    EXPECT_EQ(draws, 1);
    EXPECT_DOUBLE_EQ(SavedData::GetDouble(LedgerlyWrapper::LEDGERLY_TRACK_AMOUNT, -1), 0.3);
    EXPECT_EQ(Received("ledgerly").size(), 2u);
}

TEST_F(EventTracking, AStoredDrawOfExactlyZeroReportsEvenAtShareZero) {
    // Zero is a valid stored draw, not a missing one, so no new draw is made, and 0.0 still lies
    // within a share of 0.0.
    SavedData::SetDouble(LedgerlyWrapper::LEDGERLY_TRACK_AMOUNT, 0.0);
    Configure(true, 0.0, 3);
    EXPECT_TRUE(LedgerlyWrapper::enabled);
    EXPECT_EQ(draws, 0);
}

TEST_F(EventTracking, NothingIsSentWithoutAnAddressOrBeforeInit) {
    // Logged before Init, this event is dropped rather than held: it doesn't go out once Configure
    // supplies an address.
    LedgerlyWrapper::Log("ads", "none", "ads_shown", "before", 0);
    Configure(true, 1.0, 3);
    AppConfig::settings.ledgerly_url = "";
    LedgerlyWrapper::Init();
    LedgerlyWrapper::Log("ads", "none", "ads_shown", "no address", 0);
    EXPECT_TRUE(Received("ledgerly").empty());
}

TEST_F(EventTracking, AnAddressThatCannotBeRequestedIsLogged) {
    Configure(true, 1.0, 3);
    // Replaced after Init, which would otherwise set it from the settings. The log is checked
    // without draining, so the error must be there by the time Log returns.
    LedgerlyWrapper::logging_url = "http://127.0.0.1:1/ledgerly";
    LedgerlyWrapper::Log("ads", "none", "ads_shown", "x", 0);
    EXPECT_TRUE(LogHas("Error while requesting url: http://127.0.0.1:1/ledgerly?category=ads"));
}

TEST_F(EventTracking, ConfigurationLoadIsReportedWithItsSource) {
    WriteDocument(primary_root(), Document({{"ledgerly_enabled", true},
                                            {"ledgerly_init_amount", 1.0},
                                            {"ledgerly_max_events", 3},
                                            {"ledgerly_url", primary->BaseUrl() + "/ledgerly"}}));
    // Takes the real loading path instead of Configure, so the event comes from the load itself,
    // and exactly one is expected.
    AppConfig::Init();
    ASSERT_TRUE(RunUntil(Settled));
    const auto received = Received("ledgerly");
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0], "/ledgerly?category=app_config&object=none&type=config_loaded&msg=source%20primary" + suffix);
}

TEST(LedgerlyObjects, ByAdNetworkId) {
    struct Case {
        int id;
        const char* object;
    };
    // The last three ids, zero, one past the highest listed and a negative, fall back to "none".
    const Case cases[] = {{1, "ads_chartboost"}, {4, "ads_kidoz"}, {7, "ads_ironsource"}, {10, "ads_ad_colony"},
                          {16, "ads_engine_ads"}, {17, "ads_pebblin"}, {20, "ads_startapp"}, {0, "none"}, {21, "none"}, {-3, "none"}};
    for (const Case& c : cases) EXPECT_EQ(LedgerlyWrapper::GetAdNetworkObjectByServiceID(c.id), c.object) << c.id;
}

TEST_F(EventTracking, AdTrackerAddsWhatTheAddressLacks) {
    namespace Debug = Pebblin::Utils::Debug;
    // Clears earlier entries, so the count of two below covers this test alone. It also shows that
    // the call made while the tracker is off isn't logged.
    Debug::SDKDebug::ResetForTests();
    AppConfig::platform_name = "android";
    const std::string base = primary->BaseUrl() + "/tracker?action=show&ad_network=Pebblin%20Ads&ad_type=video";
    Pebblin::StatsTracker::CallUrl(base);
    EXPECT_TRUE(Received("tracker").empty());

    AppConfig::settings.ad_tracker_enabled = true;
    platform::Settings::SetString("app_version", "1.2.3 rc#1");
    Pebblin::StatsTracker::CallUrl(base);
    ASSERT_TRUE(Drain());  // one at a time, so they arrive in order
    // A platform already in the address is kept where it stands and not added again; only the
    // missing bundle id and version are appended.
    Pebblin::StatsTracker::CallUrl(base + "&platform=ios");
    const auto received = Received("tracker");
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0], "/tracker?action=show&ad_network=Pebblin%20Ads&ad_type=video"
                           "&platform=android&bundle_id=com.pebblin.slidehaul&app_version=1.2.3%20rc%231");
    EXPECT_EQ(received[1], "/tracker?action=show&ad_network=Pebblin%20Ads&ad_type=video&platform=ios"
                           "&bundle_id=com.pebblin.slidehaul&app_version=1.2.3%20rc%231");
    const auto logs = Debug::SDKDebug::TakeLogs();
    ASSERT_EQ(logs.size(), 2u);
    EXPECT_EQ(logs[0].message, "StatsTracker CallUrl (url: " + base +
                                   "&platform=android&bundle_id=com.pebblin.slidehaul&app_version=1.2.3%20rc%231)");
}

TEST_F(EventTracking, AnAdTrackerWithoutAnAddressSendsNothingAndWarnsNothing) {
    // The tracker is switched on, so the silence comes from the addresses: one is a bare query
    // with no host, the other is empty.
    AppConfig::settings.ad_tracker_enabled = true;
    Pebblin::StatsTracker::CallUrl("?action=show&ad_network=Pebblin%20Ads&ad_type=video");
    Pebblin::StatsTracker::CallUrl("");
    EXPECT_TRUE(Received("tracker").empty());
    EXPECT_FALSE(LogHas("Error while requesting url"));
}

}  // namespace slidehaul_test
