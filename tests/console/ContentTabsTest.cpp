// The ads, statistics and integration tests tabs for prepared states of the
// configuration and the ad layer.
#include <gtest/gtest.h>

#include "ads/AdData.h"
#include "ads/AdReporting.h"
#include "ads/AdService.h"
#include "ads/AdServices.h"
#include "console/ContentAds.h"
#include "console/ContentIntegrationTest.h"
#include "console/ContentStats.h"
#include "platform/core/Settings.h"
#include "platform/net/Http.h"
#include "services/Outbox.h"
#include "services/ABTesting.h"
#include "services/AppConfig.h"

namespace {

namespace console = Pebblin::Utils::Debug::Console;
using Pebblin::AdData;
using Pebblin::AdService;
using Pebblin::AdServices;
using Pebblin::AppConfig;

// The configuration, the ad layer, the request record and the A/B test are static and outlive a
// test. Resetting them after each test lets the next one start with nothing loaded, whatever the
// order of the tests.
class ContentTabs : public ::testing::Test {
protected:
    void TearDown() override {
        AdServices::Reset();
        AppConfig::Reset();
        Pebblin::AdReporting::ClearRecorded();
        // Zero means that no A/B test is running, which the ads tab reads as "none".
        Pebblin::ABTesting::test_id = 0;
    }
};

TEST_F(ContentTabs, TheAdsTabSaysWhatItWaitsFor) {
    struct Case {
        int config;
        int ads;
        const char* status;
    };
    // The configuration is asked first. In the first row the ad layer is disabled, yet the text is
    // about the configuration still loading. Once that is loaded, the state of the ad layer picks
    // the text, and its two loading states share one.
    const Case cases[] = {
        {AppConfig::STATE_LOADING, AdServices::STATE_DISABLED, "Loading AppConfig..."},
        {AppConfig::STATE_FAILED, AdServices::STATE_DISABLED, "Failed to load AppConfig."},
        {AppConfig::STATE_DISABLED, AdServices::STATE_DISABLED, "AppConfig is disabled."},
        {AppConfig::STATE_LOADED, AdServices::STATE_DISABLED, "Ad services are disabled."},
        {AppConfig::STATE_LOADED, AdServices::STATE_LOADING_CONFIG, "Loading ad services"},
        {AppConfig::STATE_LOADED, AdServices::STATE_WAITING_FOR_PRIVACY_SETTINGS, "Loading ad services"},
    };
    for (const Case& c : cases) {
        console::ContentAds tab("Ads");
        // Start runs before the states are set, so the expected text has to come from Update.
        tab.Start();
        AppConfig::state = c.config;
        AdServices::state = c.ads;
        // Several frames, to show that the tab goes on waiting and builds no rows in the meantime.
        for (int frame = 0; frame < 3; ++frame) tab.Update(1.0 / 30);
        ASSERT_TRUE(tab.loading_app_config.has_value());
        EXPECT_EQ(*tab.loading_app_config, c.status);
        EXPECT_TRUE(tab.waiting_for_app_config);
        EXPECT_TRUE(tab.ad_service_data.empty());
    }
}

TEST_F(ContentTabs, TheAdsTabBuildsItsRowsOnceWhenTheAdLayerIsUp) {
    AdService service;
    service.title = "Kidoz";
    service.service_id = AdService::SERVICE_KIDOZ;
    AdData video(4, "k", "", AdData::TYPE_VIDEO, nullptr);
    AdData interstitial(4, "k", "", AdData::TYPE_INTERSTITIAL, nullptr);
    video.ad_service = interstitial.ad_service = &service;
    // The static lists hold plain pointers to this test's local objects, so they are valid just as
    // long as the test runs.
    AdServices::unique_ads = {&video, &interstitial};
    AdServices::ad_services = {&service};
    // Both layers must be up before rows are built; either one alone leaves the tab waiting.
    AppConfig::state = AppConfig::STATE_LOADED;
    AdServices::state = AdServices::STATE_ENABLED;
    AdServices::age_over_kids_protection_limit = true;
    console::ContentAds tab("Ads");
    tab.Start();
    tab.Update(0.1);
    // The status text is removed altogether, not set to an empty string.
    EXPECT_FALSE(tab.loading_app_config.has_value());
    EXPECT_FALSE(tab.waiting_for_app_config);
    ASSERT_EQ(tab.ad_service_data.size(), 2u);
    // Rows keep the order of the ad list: the interstitial was second there.
    EXPECT_EQ(tab.ad_service_data[1].ad_data, &interstitial);
    EXPECT_EQ(tab.consent_age_info, "Age over kids protection limit: True\nConsent to collect data: False");
    // A third entry after the rows were built must not appear. This is what shows that the list is
    // read once and not on each update.
    AdServices::unique_ads.push_back(&video);
    tab.Update(0.1);
    EXPECT_EQ(tab.ad_service_data.size(), 2u);
    // The desk lines.
    EXPECT_EQ(console::ContentAds::AdNetworkStates(), (std::vector<std::string>{"Kidoz (4): disabled, 0 ad units"}));
    // The order of the two calls matters: the newest request is listed first, so b comes before a.
    Pebblin::AdReporting::CallUrl("https://tracker.example.invalid/a");
    Pebblin::AdReporting::CallUrl("https://tracker.example.invalid/b");
    EXPECT_EQ(console::ContentAds::LastRequests(),
              (std::vector<std::string>{"https://tracker.example.invalid/b", "https://tracker.example.invalid/a"}));
    Pebblin::AdReporting::UpdateLastAdInfo("Kidoz", "video", false);
    EXPECT_EQ(console::ContentAds::ReportedLastAd(), "Last completed ad info:\nAd network: Kidoz\nAd type: video\nReward given: False\n");
    AppConfig::loaded_source = "cached";
    EXPECT_EQ(console::ContentAds::ConfigurationSource(), "Configuration: loaded, from cached");
    // Checked before a test id is set, to cover the case with no test.
    EXPECT_EQ(console::ContentAds::ABTestGroups(), "A/B test: none");
    Pebblin::ABTesting::test_id = 12;
    Pebblin::ABTesting::variant_id = 2;
    EXPECT_EQ(console::ContentAds::ABTestGroups(), "A/B test: 12, variant 2");
    // Emptied here because the ads and the service die when this function returns, and TearDown
    // runs after that.
    AdServices::unique_ads.clear();
    AdServices::ad_services.clear();
}

TEST_F(ContentTabs, AnAdRowReadsItsAttemptsAndNextLoad) {
    AdService service;
    service.title = "PebblinAds";
    struct Case {
        int max_attempts;
        int attempt;
        int state;
        double preload_timeout;
        const char* title;
        const char* button;
    };
    // Loads left is the maximum less the attempts made: 3 - 1 = 2. An attempt of -1 counts as none
    // made and gives 3, not 4, and a maximum of -1 means unlimited. An empty ad shows its timeout
    // with at most two decimals (1.234 reads 1.23s), or "next session" when no loads are left. An
    // ad that is loading or loaded reads 0.00s whatever its timeout, even with no loads left.
    const Case cases[] = {
        {3, 3, AdData::STATE_EMPTY, 12.0, "PebblinAds, type: video, max load attempts: 3, loads left: 0, next load: next session.", "Empty"},
        {3, 1, AdData::STATE_EMPTY, 6.5, "PebblinAds, type: video, max load attempts: 3, loads left: 2, next load: 6.5s.", "Empty"},
        {3, -1, AdData::STATE_EMPTY, 0.0, "PebblinAds, type: video, max load attempts: 3, loads left: 3, next load: 0s.", "Empty"},
        {-1, 7, AdData::STATE_EMPTY, 1.234, "PebblinAds, type: video, max load attempts: unlimited, loads left: unlimited, next load: 1.23s.",
         "Empty"},
        {3, 3, AdData::STATE_LOADING, 9.0, "PebblinAds, type: video, max load attempts: 3, loads left: 0, next load: 0.00s.", "Loading"},
        {-1, 0, AdData::STATE_LOADED, 9.0, "PebblinAds, type: video, max load attempts: unlimited, loads left: unlimited, next load: 0.00s.",
         "Loaded"},
    };
    for (const Case& c : cases) {
        AdData ad(17, "key", "", AdData::TYPE_VIDEO, nullptr);
        ad.ad_service = &service;
        ad.max_attempts = c.max_attempts;
        ad.attempt = c.attempt;
        ad.state = c.state;
        ad.preload_timeout = c.preload_timeout;
        console::AdServiceData row;
        row.Init(&ad);
        EXPECT_EQ(row.Title(), c.title);
        EXPECT_EQ(row.ButtonText(), c.button);
        // Only a loaded ad is shown, by its own service, which then is the ad layer's active one.
        AdServices::active_service = nullptr;
        // The three checks belong together: a refused ShowAd must leave both the active service
        // and the service's current ad unset.
        EXPECT_EQ(row.ShowAd(), c.state == AdData::STATE_LOADED);
        EXPECT_EQ(AdServices::active_service, c.state == AdData::STATE_LOADED ? &service : nullptr);
        EXPECT_EQ(service.ad_showing, c.state == AdData::STATE_LOADED ? &ad : nullptr);
        // The service outlives the ad, which is local to this round of the loop, so the pointer
        // must not be kept.
        service.ad_showing = nullptr;
    }
}

TEST_F(ContentTabs, TheStatsTabReadsTheTimersAndCounters) {
    console::ContentStats tab("Stats");
    tab.Start();
    tab.shown = true;
    // The ad layer has not been started, so the tab must say so and not show counters of zero.
    tab.Update(0.1);
    EXPECT_EQ(tab.text_forced_ads_timeout, "Forced Ads Timeout: AdServices Not Initialized");
    EXPECT_EQ(tab.text_total_ads_shown_counter, "Total Ads Shown: AdServices Not Initialized");
    AppConfig::state = AppConfig::STATE_LOADED;
    AdServices::state = AdServices::STATE_ENABLED;
    // Rounded to two decimals, 42.257 reads 42.26. A timeout that has run down to 0 is replaced by
    // words.
    AdServices::forced_ads_timeout = 42.257;
    AdServices::forced_location_branch_end_timeout = 0.0;
    AdServices::interstitials_shown = 2;
    AdServices::interstitial_videos_shown = 1;
    AdServices::rewarded_videos_shown = 3;
    // The total is a counter of its own, set here to agree with the others: 2 + 1 + 3 = 6.
    AdServices::total_shown = 6;
    tab.Update(0.1);
    EXPECT_EQ(tab.text_forced_ads_timeout, "Forced Ads Timeout: 42.26");
    EXPECT_EQ(tab.text_forced_ads_branch_end_timeout, "Forced Ads Branch End Timeout: Ready To Show");
    EXPECT_EQ(tab.text_interstitial_show_counter, "Interstitials Shown: 2");
    EXPECT_EQ(tab.text_interstitial_video_show_counter, "Interstitial Videos Shown: 1");
    EXPECT_EQ(tab.text_rewarded_show_counter, "Rewarded Videos Shown: 3");
    EXPECT_EQ(tab.text_total_ads_shown_counter, "Total Ads Shown: 6");
    AdServices::forced_ads_timeout = 0.5;
    tab.Update(0.1);
    // This text drops the zero before the point as well as trailing zeros, unlike the timeouts in
    // the ad rows.
    EXPECT_EQ(tab.text_forced_ads_timeout, "Forced Ads Timeout: .5");
}

TEST_F(ContentTabs, TheStatsTabCountsTheOutboxMessages) {
    console::ContentStats tab("Stats");
    tab.Start();
    tab.shown = true;
    auto& outbox = Pebblin::Outbox::Shared();
    // The outbox is shared by the whole program. It is closed before its capacity changes, and
    // again at the end before the setting goes back to 1000, so later tests do not run with room
    // for two messages.
    outbox.Close();
    platform::Settings::Merge({{"outbox_capacity", 2}});
    // Nothing listens on port 1: every message fails and waits.
    for (int i = 0; i < 3; ++i) outbox.Add("https://127.0.0.1:1/tracker?n=" + std::to_string(i));
    // Waits until the failed requests have been handled, for at most 50 rounds so that a request
    // which never ends cannot hang the test. Update gets zero elapsed time, so the loop itself
    // does not use up the wait before the next try.
    for (int i = 0; i < 50 && outbox.InFlight() > 0; ++i) {
        platform::Http::Wait(20);
        outbox.Update(0.0);
    }
    tab.Update(0.1);
    // Searching backwards from position 0 can match just at the start, so this tests the beginning
    // of the text. The seconds that follow vary and are left out.
    EXPECT_EQ(tab.text_events_pending.rfind("Events Pending: 2 (next try in ", 0), 0u) << tab.text_events_pending;
    EXPECT_EQ(tab.text_events_sent, "Events Sent: 0");
    EXPECT_EQ(tab.text_events_dropped, "Events Dropped: 1");
    // Stops requests still under way before the outbox is closed, so none runs on into another
    // test.
    platform::Http::CancelAll();
    outbox.Close();
    platform::Settings::Merge({{"outbox_capacity", 1000}});
}

TEST_F(ContentTabs, IntegrationRowsAreFoundByTheirWholeTitle) {
    console::ContentIntegrationTest tab("Integration tests");
    tab.UpdateTimer(4.5);
    EXPECT_EQ(tab.status, "Time till next attempt: 4.50");
    // A negative time means that no further attempt is due, and the tab reads it as success.
    tab.UpdateTimer(-1);
    EXPECT_EQ(tab.status, "All integration tests passed");
    // The first line of a result is also the row's title. "Kidoz Test" goes in first on purpose:
    // "Kidoz" is the beginning of it, so a search by part of the title would overwrite this row
    // instead of adding a second.
    tab.UpdateTestResult({{"Kidoz Test", false}, {"Packages were not added", false}});
    tab.UpdateTestResult({{"Kidoz", true}, {"Packages were added", true}});
    ASSERT_EQ(tab.integration_test_entries.size(), 2u);
    // The same title again changes the existing row, and the count stays at two.
    tab.UpdateTestResult({{"Kidoz", false}, {"Packages were not added", false}});
    ASSERT_EQ(tab.integration_test_entries.size(), 2u);
    const auto& kidoz = tab.integration_test_entries[1];
    // Failed lines are red and passed ones green. The full text holds each line with a newline
    // after it; the short text is the first line alone, without one.
    EXPECT_EQ(kidoz.full_text, "<color=#FF0000FF>Kidoz</color>\n<color=#FF0000FF>Packages were not added</color>\n");
    EXPECT_EQ(kidoz.short_text, "<color=#FF0000FF>Kidoz</color>");
    EXPECT_EQ(tab.integration_test_entries[0].title, "Kidoz Test");
    // A row named by its check keeps its place when its first line changes.
    tab.UpdateTestResult({{"Compliant test failed", false}}, "Compliant Test");
    // The second argument names the row. Without it the title would follow the first line, and
    // "Compliant test passed" would become a fourth row beside the outdated failure.
    tab.UpdateTestResult({{"Compliant test passed", true}}, "Compliant Test");
    ASSERT_EQ(tab.integration_test_entries.size(), 3u);
    EXPECT_EQ(tab.integration_test_entries[2].full_text, "<color=#00FF00FF>Compliant test passed</color>\n");
}

}  // namespace
