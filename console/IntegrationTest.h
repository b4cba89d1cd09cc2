// Base of the integration checks: whether an integration's code is in the
// build, whether the build flags it needs are set, whether its keys and ids
// are configured and whether it has started. A placeholder stands for a
// test class that does not exist.
#pragma once

#include <string>
#include <vector>

#include "console/IntegrationTestData.h"
#include "console/IntegrationTestResult.h"

namespace Pebblin {

class IntegrationTest {
public:
    std::string name;
    bool should_be_enabled = false;
    bool class_not_found = false;
    bool test_passed = false;   // never set: every check runs on every attempt
    std::vector<std::string> scripting_define_symbols;
    std::vector<std::string> needed_scripting_symbols;
    std::vector<std::string> network_ids;
    const IntegrationTestDataRoot* integration_data = nullptr;

    IntegrationTest() = default;
    explicit IntegrationTest(std::string name) : name(std::move(name)) {}
    virtual ~IntegrationTest() = default;

    virtual std::vector<IntegrationTestResult> TestIntegration();
    virtual bool CheckIfPackagesWereAdded() { return true; }
    virtual bool CheckIfScriptingSymbolsWereAdded() { return true; }
    virtual bool CheckIfConfigsWereLoaded() { return true; }
    virtual bool CheckIfPackagesInitialised() { return true; }

    // One row per needed build flag: its name, passed when this build defines it.
    std::vector<IntegrationTestResult> SymbolRows() const;

protected:
    bool AllNeededSymbolsDefined() const;
};

}  // namespace Pebblin
