/*
 * Exercises the static debug log queue, the list of registered services and the per-service test
 * mode switch. Logged lines collect in a capped queue until TakeLogs hands them over and empties
 * it, while registered services are listed and also passed to a tab hook once one is set. The test
 * mode is read from saved data, so that test has to call Launch before it touches a switch. As all
 * this state is static, the fixture resets it before and after each test.
 */
#include "services/SDKDebug.h"

#include "tests/services/SavedDataFixture.h"

using namespace Pebblin::Utils::Debug;

class SDKDebugFixture : public slidehaul_test::SavedDataFixture {
protected:
    void SetUp() override {
        SavedDataFixture::SetUp();
        SDKDebug::ResetForTests();
    }
    void TearDown() override {
        SDKDebug::ResetForTests();
        SavedDataFixture::TearDown();
    }
};

TEST_F(SDKDebugFixture, QueueKeepsOrderAndDropsOldestBeyondCap) {
    SDKDebug::Log(ServiceName::Kidoz, "Kidoz: Load interstitial ad");
    SDKDebug::Log(ServiceName::IronSourceMediation, "IronSource Mediation: Event banner ad loaded");
    ASSERT_EQ(SDKDebug::Queue().size(), 2u);
    EXPECT_EQ(SDKDebug::Queue().front().message, "IronSource Mediation: Event banner ad loaded") << "newest first";
    // Queue has the newest entry at the front, while TakeLogs returns the oldest first, so the
    // same two entries appear here in reverse.
    auto taken = SDKDebug::TakeLogs();
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[0].message, "Kidoz: Load interstitial ad") << "shown in the order made";
    EXPECT_EQ(taken[0].service_name, ServiceName::Kidoz);
    EXPECT_TRUE(SDKDebug::Queue().empty());

    // Logs the numbers 0 to MAX_QUEUED_LOGS + 4. The five oldest, 0 to 4, fall out, which leaves
    // "5" as the first one taken.
    for (size_t i = 0; i < SDKDebug::MAX_QUEUED_LOGS + 5; ++i) SDKDebug::Log(ServiceName::StatsTracker, std::to_string(i));
    EXPECT_EQ(SDKDebug::Queue().size(), SDKDebug::MAX_QUEUED_LOGS);
    EXPECT_EQ(SDKDebug::DroppedCount(), 5u);
    taken = SDKDebug::TakeLogs();
    EXPECT_EQ(taken.front().message, "5");
    EXPECT_EQ(taken.back().message, std::to_string(SDKDebug::MAX_QUEUED_LOGS + 4));
}

TEST_F(SDKDebugFixture, RegistrationBeforeAndAfterTheTab) {
    SDKDebug::InitDebugService(ServiceName::StatsTracker);
    // Registering twice is deliberate: the list checked at the end keeps both entries in order of
    // registration.
    SDKDebug::InitDebugService(ServiceName::StatsTracker);
    std::vector<ServiceName> shown;
    // The hook is told only of services registered after it was set, so it must not be called for
    // the two above.
    SDKDebug::SetDebugTabHook([&shown](ServiceName s) { shown.push_back(s); });
    EXPECT_TRUE(shown.empty()) << "the tab builds earlier entries itself";
    SDKDebug::InitDebugService(ServiceName::PebblinTools);
    EXPECT_EQ(shown, std::vector<ServiceName>{ServiceName::PebblinTools});
    EXPECT_EQ(SDKDebug::ActivatedDebugServices(),
              (std::vector<ServiceName>{ServiceName::StatsTracker, ServiceName::StatsTracker, ServiceName::PebblinTools}));
}

TEST_F(SDKDebugFixture, TestModeSwitchInSavedData) {
    Launch();
    EXPECT_EQ(SDKDebug::TestModeKey(ServiceName::Kidoz), "SDKDebugging_Kidoz_enabled");
    EXPECT_EQ(SDKDebug::TestModeKey(ServiceName::PebblinAds), "SDKDebugging_PebblinAds_enabled");
    EXPECT_FALSE(SDKDebug::IsServiceInTestMode(ServiceName::Kidoz));
    Pebblin::SavedData::SetInt("SDKDebugging_Kidoz_enabled", 1);
    EXPECT_TRUE(SDKDebug::IsServiceInTestMode(ServiceName::Kidoz));
    EXPECT_FALSE(SDKDebug::IsServiceInTestMode(ServiceName::PebblinAds));
    // Only the value 1 switches test mode on; 2 counts as off, just like a missing key.
    Pebblin::SavedData::SetInt("SDKDebugging_Kidoz_enabled", 2);
    EXPECT_FALSE(SDKDebug::IsServiceInTestMode(ServiceName::Kidoz));
    Pebblin::SavedData::SetInt("SDKDebugging_Kidoz_enabled", 1);
    Pebblin::SavedData::Save();
    Launch();
    EXPECT_TRUE(SDKDebug::IsServiceInTestMode(ServiceName::Kidoz)) << "persists across launches";
    // A value outside the named ones tested here is shown as its number.
    EXPECT_EQ(ServiceNameText(static_cast<ServiceName>(9)), "9");
}
