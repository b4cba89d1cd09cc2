/*
 * Runs one integration's four checks in a fixed order and turns the answers into rows, the first
 * of which carries the test's name and the overall verdict. Subclasses supply the answers by
 * overriding the checks, and the configuration check may also leave ids in network_ids for its
 * row. The flag helpers compare the needed flags with the defined ones.
 */
#include "console/IntegrationTest.h"

#include <algorithm>

namespace Pebblin {

std::vector<IntegrationTestResult> IntegrationTest::TestIntegration() {
    // The heading row starts as failed, so a placeholder that returns early below already reports
    // failure.
    std::vector<IntegrationTestResult> rows{{name, false}};
    // The configuration checks append to network_ids, so without this a repeated attempt would
    // list the same ids again.
    network_ids.clear();
    if (class_not_found) {
        rows.push_back({"Could not find test class", false});
        return rows;
    }
    const bool packages = CheckIfPackagesWereAdded();
    rows.push_back({packages ? "Packages were added" : "Packages were not added", packages});
    const bool symbols = CheckIfScriptingSymbolsWereAdded();
    rows.push_back({symbols ? "Scripting symbols were added" : "Scripting symbols were not added", symbols});
    const bool configs = CheckIfConfigsWereLoaded();
    std::string config_text = configs ? "Configs were loaded" : "Configs were not loaded";
    if (configs && !network_ids.empty()) {
        config_text += "\nNetwork Ids:";
        for (const std::string& id : network_ids) config_text += "\n" + id;
    }
    rows.push_back({config_text, configs});
    const bool initialised = CheckIfPackagesInitialised();
    rows.push_back({initialised ? "Packages were initialised" : "Packages were not initialised", initialised});
    // The checks were stored first and are combined only here, so one failure doesn't keep the
    // later rows from being filled.
    rows.front().result = packages && symbols && configs && initialised;
    return rows;
}

bool IntegrationTest::AllNeededSymbolsDefined() const {
    // An empty needed list gives true: a test that needs no flags passes.
    return std::all_of(needed_scripting_symbols.begin(), needed_scripting_symbols.end(), [this](const std::string& flag) {
        return std::find(scripting_define_symbols.begin(), scripting_define_symbols.end(), flag) != scripting_define_symbols.end();
    });
}

std::vector<IntegrationTestResult> IntegrationTest::SymbolRows() const {
    std::vector<IntegrationTestResult> rows;
    for (const std::string& flag : needed_scripting_symbols) {
        bool defined = std::find(scripting_define_symbols.begin(), scripting_define_symbols.end(), flag) != scripting_define_symbols.end();
        rows.push_back({flag, defined});
    }
    return rows;
}

}  // namespace Pebblin
