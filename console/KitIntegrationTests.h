// The checks of the analytics and children's ad kits, the own ad network and
// the always-present dummy check. Each is small: which component names the
// build must hold, which flags it needs, which ids the configuration must
// give and when the kit counts as started.
#pragma once

#include "console/IntegrationTest.h"

namespace Pebblin {

// True when every name is part of the build.
bool ComponentsPresent(std::initializer_list<const char*> names);
// Names in order: false at the first missing one, which goes to the platform log.
bool ComponentsPresentInOrder(std::initializer_list<const char*> names);
// An ad unit of a service of this id is up in the ad layer.
bool AdServiceEnabled(int service_id);

class FacebookTest : public IntegrationTest {
public:
    FacebookTest() : IntegrationTest("Facebook") {}
    bool CheckIfConfigsWereLoaded() override;
    bool CheckIfPackagesInitialised() override;
};

class FirebaseAnalyticsTest : public IntegrationTest {
public:
    FirebaseAnalyticsTest();
    bool CheckIfPackagesWereAdded() override;
    bool CheckIfScriptingSymbolsWereAdded() override { return AllNeededSymbolsDefined(); }
    bool CheckIfPackagesInitialised() override;
};

class KidozTest : public IntegrationTest {
public:
    KidozTest() : IntegrationTest("Kidoz") {}
    bool CheckIfPackagesWereAdded() override;
    bool CheckIfConfigsWereLoaded() override;
    bool CheckIfPackagesInitialised() override;
};

class SingularTest : public IntegrationTest {
public:
    SingularTest();
    bool CheckIfPackagesWereAdded() override;
    bool CheckIfScriptingSymbolsWereAdded() override { return AllNeededSymbolsDefined(); }
    bool CheckIfConfigsWereLoaded() override;
    bool CheckIfPackagesInitialised() override;
};

class PebblinAdsTest : public IntegrationTest {
public:
    PebblinAdsTest() : IntegrationTest("Pebblin Ads") {}
    bool CheckIfPackagesWereAdded() override;
    bool CheckIfPackagesInitialised() override;
};

// Fails with "Test exception" in the first 10 seconds of the run and counts
// as started from 25 seconds on.
class DummyTest : public IntegrationTest {
public:
    static constexpr double THROWS_UNTIL = 10.0;
    static constexpr double INITIALISED_AFTER = 25.0;
    DummyTest();
    bool CheckIfPackagesWereAdded() override;
    bool CheckIfScriptingSymbolsWereAdded() override { return AllNeededSymbolsDefined(); }
    bool CheckIfConfigsWereLoaded() override;
    bool CheckIfPackagesInitialised() override;
};

}  // namespace Pebblin
