// The mediation network: its wrapper in the build, the build flags of the
// adapters the data file enables, its app keys in the configuration, and an
// ad unit of it enabled.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "console/IntegrationTest.h"

namespace Pebblin {

class IronSourceTest : public IntegrationTest {
public:
    IronSourceTest();

    // Data-file argument -> build flag.
    static const std::vector<std::pair<std::string, std::string>>& scripting_symbols();

    bool CheckIfPackagesWereAdded() override;
    bool CheckIfScriptingSymbolsWereAdded() override;
    bool CheckIfConfigsWereLoaded() override;
    bool CheckIfPackagesInitialised() override;
    std::vector<IntegrationTestResult> TestIntegration() override;

private:
    void FindNeededSymbols();
    bool needed_found = false;
};

}  // namespace Pebblin
