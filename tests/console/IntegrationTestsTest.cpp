// The integration checks: the attempts' doubling pauses, the shipped data
// file's entries, the dummy check's timing, the compliance rules, the build
// flags of the mediation adapters and the masked secret ids.
#include "tests/console/ConsoleFixture.h"

#include "ads/AdServices.h"
#include "ads/KidozWrapper.h"
#include "console/CompliantIntegrationTest.h"
#include "console/ContentIntegrationTest.h"
#include "console/IntegrationTestController.h"
#include "console/IntegrationTestRegistry.h"
#include "console/IronSourceTest.h"
#include "console/KitIntegrationTests.h"
#include "platform/content/Resources.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "services/AppConfig.h"

namespace slidehaul_test {
namespace {

using Pebblin::AppConfig;
using Pebblin::IntegrationTestController;
using Pebblin::IntegrationTestDataRoot;
using Pebblin::IntegrationTestResult;

// Launches the whole console, then drives a controller of its own by hand, so the times of the
// attempts depend on Run alone. What the controller finds is read back from the launched console's
// tab through Row and Tab.
class IntegrationTests : public ConsoleFixture {
protected:
    void SetUp() override {
        ConsoleFixture::SetUp();
        Launch();
    }
    // Account and platform are process-wide, so a test that changes them would otherwise pass its
    // choice on to the next one. An empty platform lifts the override.
    void TearDown() override {
        platform::Device::SetPlatform(std::nullopt);
        AppConfig::account = AppConfig::ACCOUNT_PEBBLIN;
        ConsoleFixture::TearDown();
    }
    // A content root holding only the data file (none when `json` is empty).
    void DataFile(const std::string& json) {
        // The temporary root is in force only while Awake reads the data file; the shipped content
        // is back before any attempt runs. The stream is a temporary that closes at the end of its
        // statement, so the text is on disk by the time Awake looks for it.
        std::filesystem::create_directories(dir.File("content/Pebblin"));
        if (!json.empty()) std::ofstream(dir.File("content/Pebblin/integration_tests.json")) << json;
        platform::Resources::SetRoot(dir.File("content"));
        controller.Awake();
        platform::Resources::SetRoot(SLIDEHAUL_CONTENT_DIR);
    }
    // Steps the controller alone for `seconds` of game time; returns the
    // times of the attempts made.
    std::vector<double> Run(double seconds, double dt = 0.25) {
        // An attempt is recognised from the timer alone. Update normally counts it down, so a rise
        // means that an attempt was made and a new pause began. A change to -1 is also a fall and
        // would pass for counting down, hence the second condition, which counts it only on the
        // step where it happens.
        std::vector<double> attempts;
        // Adding 0.5 rounds the quotient to the nearest whole step: 10.25 s at 0.25 s makes 41
        // steps. A quarter second is exact in binary, so the summed times can be compared without
        // drift.
        for (int i = 0; i < static_cast<int>(seconds / dt + 0.5); ++i) {
            clock += dt;
            // The engine's clock moves together with the controller's timer, so a check that reads
            // the time sees the same moment as the attempt that runs it.
            platform::Time::unscaled_time = clock;
            const double before = controller.timer;
            controller.Update(dt);
            if (controller.timer > before || (controller.timer == -1 && before != -1)) attempts.push_back(clock);
        }
        return attempts;
    }
    console::ContentIntegrationTest& Tab() { return *Console().console.content_integration_tests; }
    // Gives null when the tab has no row of that title, which tests use both ways: to demand a row
    // and to prove that none was made.
    const console::IntegrationTestEntry* Row(const std::string& title) { return Tab().FindRow(title); }
    // The texts go into the JSON unescaped, so an argument or class name must hold no quotes or
    // backslashes.
    static std::string Entry(const std::string& argument, const std::string& test_class, bool enabled = true) {
        return "{\"argument\":\"" + argument + "\",\"test_class\":\"" + test_class + "\",\"enabled\":" + (enabled ? "true" : "false") + "}";
    }

    IntegrationTestController controller;
    // Runs on across calls of Run, so Run(5.25) followed by Run(10.25) ends at 15.5 s and not at
    // 10.25 s.
    double clock = 0.0;
};

TEST_F(IntegrationTests, WithoutADataFileOnlyTheComplianceCheckRunsAndTheTabSaysNothingElseWasChecked) {
    // Rows and log lines left from the launch are dropped, so that only what this controller does
    // can satisfy the checks below.
    Tab().integration_test_entries.clear();
    log.clear();
    DataFile("");
    EXPECT_TRUE(AnyLogHolds("No test integration data file found!"));
    ASSERT_EQ(controller.integration_tests.size(), 1u);
    EXPECT_EQ(controller.integration_tests[0]->name, "Compliant Test");
    // Nineteen steps take the first 5 s wait down to 0.25. Of the next two steps, the one at 5.0 s
    // only reaches zero and the one at 5.25 s makes the attempt.
    Run(4.75);
    EXPECT_EQ(Tab().status, "Time till next attempt: 0.25");
    EXPECT_EQ(Run(0.5).size(), 1u);
    EXPECT_TRUE(controller.all_tests_passed);
    EXPECT_EQ(Tab().status, console::ContentIntegrationTest::NOTHING_TO_CHECK);
    ASSERT_NE(Row("Compliant Test"), nullptr);
    EXPECT_EQ(Row("Compliant Test")->full_text, "<color=#00FF00FF>Compliant test passed</color>\n");
    ASSERT_NE(Row("Scripting Define Symbols"), nullptr);
    // Passing ends the retries for good: 200 s would otherwise have room for several more
    // attempts.
    EXPECT_TRUE(Run(200).empty());
}

TEST_F(IntegrationTests, TheShippedDataFileChecksEveryIntegrationOfTheBuild) {
    log.clear();
    platform::Resources::SetRoot(SLIDEHAUL_CONTENT_DIR);
    controller.Awake();
    std::vector<std::string> names;
    for (const auto& test : controller.integration_tests) {
        // A class name in the data file that matches no check does not stop the loading; it leaves
        // an entry with this mark, which would fail at every attempt.
        EXPECT_FALSE(test->class_not_found) << test->name;
        names.push_back(test->name);
    }
    // The compliance rules and the six integrations of this build.
    EXPECT_EQ(names.size(), 7u) << ::testing::PrintToString(names);
    EXPECT_FALSE(AnyLogHolds("No test integration data file found!"));
    EXPECT_FALSE(AnyLogHolds("not readable"));
}

TEST_F(IntegrationTests, AMissingTestClassFailsEveryAttemptWithDoublingPauses) {
    DataFile("{\"data\":[" + Entry("x", "Pebblin.NoSuchTest") + "," + Entry("y", "Pebblin.AlsoMissing", false) + "," +
             Entry("z", "") + "]}");
    // The compliance check is always there, and only the first entry adds to it. The second is
    // disabled and the third names no test class, so neither becomes a check.
    ASSERT_EQ(controller.integration_tests.size(), 2u);
    // Each pause costs its length plus one step: 5.25 + 10.25 = 15.5, + 20.25 = 35.75, + 40.25 =
    // 76, + 80.25 = 156.25. A sixth attempt would come at 316.5 s, well outside the run.
    const std::vector<double> attempts = Run(160);
    // 5 s, then pauses of 10, 20, 40 and 80 s (each ends one step past zero).
    const std::vector<double> expected{5.25, 15.5, 35.75, 76.0, 156.25};
    ASSERT_EQ(attempts.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_DOUBLE_EQ(attempts[i], expected[i]);
    EXPECT_FALSE(controller.all_tests_passed);
    const auto* row = Row("Pebblin.NoSuchTest");
    ASSERT_NE(row, nullptr);
    // With no class to supply a name, the row goes by the class name from the data file.
    EXPECT_EQ(row->full_text, "<color=#FF0000FF>Pebblin.NoSuchTest</color>\n<color=#FF0000FF>Could not find test class</color>\n");
    EXPECT_EQ(Row("Pebblin.AlsoMissing"), nullptr);
    EXPECT_TRUE(Tab().status.starts_with("Time till next attempt: ")) << Tab().status;
}

TEST_F(IntegrationTests, TheDummyCheckThrowsForTenSecondsAndStartsAfterTwentyFive) {
    DataFile("{\"data\":[" + Entry("debug", "Pebblin.DummyTest") + "]}");
    Run(5.25);
    // The pointer is kept through the later attempts, so this test relies on the tab rewriting the
    // row in place and not making a new one.
    const auto* row = Row("Dummy Test");
    ASSERT_NE(row, nullptr);
    // An exception thrown by a check ends up as a failed line in its row, and the controller goes
    // on to plan the next attempt.
    EXPECT_EQ(row->full_text, "<color=#FF0000FF>Dummy Test</color>\n<color=#FF0000FF>Test exception</color>\n");
    Run(10.25);   // second attempt at 15.5 s: no error, not started yet
    // One failed line is enough to turn the heading red, although the three steps before it
    // passed.
    EXPECT_EQ(row->full_text,
              "<color=#FF0000FF>Dummy Test</color>\n<color=#00FF00FF>Packages were added</color>\n"
              "<color=#00FF00FF>Scripting symbols were added</color>\n"
              "<color=#00FF00FF>Configs were loaded\nNetwork Ids:\nHSEVN YOG!</color>\n"
              "<color=#FF0000FF>Packages were not initialised</color>\n");
    EXPECT_FALSE(controller.all_tests_passed);
    Run(20.25);   // third at 35.75 s
    EXPECT_TRUE(row->full_text.starts_with("<color=#00FF00FF>Dummy Test</color>\n")) << row->full_text;
    EXPECT_TRUE(controller.all_tests_passed);
    EXPECT_EQ(Tab().status, "All integration tests passed");
    // This row belongs to no single check; it lists the build flags that the checks need.
    EXPECT_EQ(Row("Scripting Define Symbols")->full_text,
              "<color=#00FF00FF>Scripting Define Symbols</color>\n<color=#00FF00FF>GEN_DEBUG</color>\n");
}

TEST_F(IntegrationTests, ComplianceRulesByAccountAndPlatform) {
    // An empty list of failed rows means that the rules are met, and the expected verdict is
    // derived from that.
    struct Case {
        const char* argument;
        int account;
        const char* platform;
        std::vector<std::string> failed_rows;
    };
    const std::string pangle = Pebblin::CompliantIntegrationTest::PANGLE_RULE;
    const std::string facebook = Pebblin::CompliantIntegrationTest::FACEBOOK_RULE;
    const Case cases[] = {
        {"ironsource_mediation_pangle", AppConfig::ACCOUNT_PEBBLIN, "android", {pangle}},
        {"ironsource_mediation_pangle", AppConfig::ACCOUNT_PEBBLIN, "ios", {}},
        {"ironsource_mediation_pangle", AppConfig::ACCOUNT_WRENFIELDKIDS, "ios", {pangle}},
        {"ironsource_mediation_pangle", AppConfig::ACCOUNT_FERNBROOK, "android", {}},
        {"ironsource_mediation_facebook", AppConfig::ACCOUNT_PEBBLIN, "ios", {facebook}},
        {"ironsource_mediation_facebook", AppConfig::ACCOUNT_FERNBROOK, "android", {}},
        {"ironsource_mediation_admob", AppConfig::ACCOUNT_LARKSPUR, "android", {}},
    };
    for (const Case& c : cases) {
        std::string error;
        // The test class is left empty because the compliance check goes by the argument and
        // whether it is enabled.
        auto data = IntegrationTestDataRoot::Parse("{\"data\":[" + Entry(c.argument, "") + "]}", &error);
        ASSERT_TRUE(data) << error;
        AppConfig::account = c.account;
        platform::Device::SetPlatform(std::string(c.platform));
        Pebblin::CompliantIntegrationTest test;
        test.integration_data = &*data;
        const auto rows = test.TestIntegration();
        std::vector<std::string> failed;
        // Row 0 holds the verdict, so the broken rules start at row 1.
        for (size_t i = 1; i < rows.size(); ++i) failed.push_back(rows[i].text);
        EXPECT_EQ(failed, c.failed_rows) << c.argument << " " << c.account << " " << c.platform;
        EXPECT_EQ(rows[0].text, c.failed_rows.empty() ? "Compliant test passed" : "Compliant test failed");
        EXPECT_EQ(rows[0].result, c.failed_rows.empty());
    }
    // Only the first entry of an argument counts.
    auto data = IntegrationTestDataRoot::Parse(
        "{\"data\":[" + Entry("ironsource_mediation_pangle", "", false) + "," + Entry("ironsource_mediation_pangle", "") + "]}", nullptr);
    EXPECT_FALSE(data->IsEnabled("ironsource_mediation_pangle"));
    // A root that is no object and a "data" that is no list are both refused. The error pointer
    // may be null when the reason is not wanted.
    EXPECT_FALSE(IntegrationTestDataRoot::Parse("[1,2]", nullptr));
    EXPECT_FALSE(IntegrationTestDataRoot::Parse("{\"data\": 3}", nullptr));
}

TEST_F(IntegrationTests, AnAdapterWhoseFlagTheBuildLacksFailsTheFlagCheck) {
    DataFile("{\"data\":[" + Entry("ironsource_mediation_admob", "Pebblin.IronSourceTest") + "," +
             Entry("ironsource_mediation_chartboost", "") + "," + Entry("ironsource_mediation_vungle", "", false) + "]}");
    log.clear();
    Run(5.25);
    ASSERT_EQ(controller.integration_tests.size(), 2u);
    // Index 0 is the compliance check, so the first check from the data file is at 1.
    const auto& iron = *controller.integration_tests[1];
    EXPECT_EQ(iron.needed_scripting_symbols,
              (std::vector<std::string>{"GEN_IRONSOURCE_MEDIATION_ADMOB", "GEN_IRONSOURCE_MEDIATION_CHARTBOOST"}));
    const auto* row = Row("Iron Source");
    ASSERT_NE(row, nullptr);
    EXPECT_NE(row->full_text.find("<color=#FF0000FF>Scripting symbols were not added</color>"), std::string::npos);
    EXPECT_NE(row->full_text.find("<color=#00FF00FF>Packages were added</color>"), std::string::npos);
    // Flags are coloured one by one, but the heading is green only if all are present; here the
    // missing chartboost flag turns it red.
    EXPECT_EQ(Row("Scripting Define Symbols")->full_text,
              "<color=#FF0000FF>Scripting Define Symbols</color>\n<color=#00FF00FF>GEN_IRONSOURCE_MEDIATION_ADMOB</color>\n"
              "<color=#FF0000FF>GEN_IRONSOURCE_MEDIATION_CHARTBOOST</color>\n");
}

TEST_F(IntegrationTests, SecretIdsAreShownMasked) {
    Pebblin::KidozWrapper kidoz;
    kidoz.service_id = Pebblin::AdService::SERVICE_KIDOZ;
    kidoz.dev_id = "publisher-77";
    kidoz.token = "token-that-is-secret-9f3c";
    // Ahead of the launch's own network (its configuration is in use at once).
    auto& services = Pebblin::AdServices::ad_services;
    services.insert(services.begin(), &kidoz);
    AppConfig::settings.singular_api_key = "singular-key";
    AppConfig::settings.singular_api_secret = "singular-secret-42";
    Pebblin::KidozTest kidoz_test;
    Pebblin::SingularTest singular_test;
    const auto kidoz_rows = kidoz_test.TestIntegration();
    const auto singular_rows = singular_test.TestIntegration();
    // The list holds the address of a local wrapper, so it must be taken out before the test ends.
    // Erasing the first element is right only because the wrapper was inserted at the front.
    services.erase(services.begin());
    // Row 3 is the configuration step, after the heading, the packages and the flags. The
    // publisher id is shown in full and only the token is masked.
    EXPECT_EQ(kidoz_rows[3].text, "Configs were loaded\nNetwork Ids:\npublisher-77\n" + std::string(console::ConsoleText::SECRET_MASK));
    EXPECT_EQ(singular_rows[3].text, "Configs were loaded\nNetwork Ids:\n" + std::string(console::ConsoleText::SECRET_MASK) + "\nsingular-key");
    for (const auto* rows : {&kidoz_rows, &singular_rows})
        for (const IntegrationTestResult& r : *rows) {
            // Looking for the tail of each secret also catches a mask that would leave the last
            // characters readable.
            EXPECT_EQ(r.text.find("9f3c"), std::string::npos) << r.text;
            EXPECT_EQ(r.text.find("secret-42"), std::string::npos) << r.text;
        }
    // A wrapper missing from the build is named in the log, and the check stops at it.
    Pebblin::IntegrationTestRegistry::SetComponentsForTests({"PebblinAds"});
    log.clear();
    Pebblin::PebblinAdsTest own_network;
    EXPECT_EQ(own_network.TestIntegration()[1].text, "Packages were not added");
    Pebblin::IronSourceTest mediation;
    EXPECT_FALSE(mediation.CheckIfPackagesWereAdded());
    Pebblin::IntegrationTestRegistry::RestoreComponents();
    // The whole log is compared, so each of the two checks may name just one wrapper, the first it
    // misses. The list of components has to be restored before the check below, which shows that
    // the earlier failure is not remembered.
    EXPECT_EQ(log, (std::vector<std::string>{"Pebblin.PebblinWrapper", "Pebblin.IronSourceWrapper"}));
    EXPECT_TRUE(own_network.CheckIfPackagesWereAdded());
    // Present in this build: the wrappers and the kits behind them.
    EXPECT_TRUE(kidoz_rows[1].result);
    EXPECT_TRUE(singular_rows[1].result);
    EXPECT_TRUE(singular_rows[2].result);
    EXPECT_TRUE(kidoz_rows[3].result);
}

}  // namespace
}  // namespace slidehaul_test
