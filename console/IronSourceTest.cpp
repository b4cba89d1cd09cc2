/*
 * Checks the mediation network, deriving the flags it needs from the adapters that the data file
 * enables. The needed flags are worked out once, on first use, and then serve both the flag check
 * and the rows that the base class builds from them. The other checks read the component registry,
 * the app configuration and the state of the ad layer. The integration data must be set before the
 * first check runs.
 */
#include "console/IronSourceTest.h"

#include "ads/AdService.h"
#include "console/KitIntegrationTests.h"
#include "services/AppConfig.h"

namespace Pebblin {

IronSourceTest::IronSourceTest() : IntegrationTest("Iron Source") {
    // The flags counted as defined in this build. The table below knows more adapters than this
    // list: enabling "ironsource_mediation_pangle", for example, needs a flag that isn't here, so
    // the flag check fails.
    scripting_define_symbols = {
        "GEN_IRONSOURCE_MEDIATION_ADCOLONY", "GEN_IRONSOURCE_MEDIATION_ADMOB",      "GEN_IRONSOURCE_MEDIATION_APPLOVIN",
        "GEN_IRONSOURCE_MEDIATION_ENGINE_ADS", "GEN_IRONSOURCE_MEDIATION_VUNGLE", "GEN_IRONSOURCE_MEDIATION_INMOBI",
        "GEN_IRONSOURCE_MEDIATION_FACEBOOK",
    };
}

const std::vector<std::pair<std::string, std::string>>& IronSourceTest::scripting_symbols() {
    static const std::vector<std::pair<std::string, std::string>> table{
        {"ironsource_mediation_adcolony", "GEN_IRONSOURCE_MEDIATION_ADCOLONY"},
        {"ironsource_mediation_admob", "GEN_IRONSOURCE_MEDIATION_ADMOB"},
        {"ironsource_mediation_applovin", "GEN_IRONSOURCE_MEDIATION_APPLOVIN"},
        {"ironsource_mediation_engine_ads", "GEN_IRONSOURCE_MEDIATION_ENGINE_ADS"},
        {"ironsource_mediation_vungle", "GEN_IRONSOURCE_MEDIATION_VUNGLE"},
        {"ironsource_mediation_inmobi", "GEN_IRONSOURCE_MEDIATION_INMOBI"},
        {"ironsource_mediation_pangle", "GEN_IRONSOURCE_MEDIATION_PANGLE"},
        {"ironsource_mediation_chartboost", "GEN_IRONSOURCE_MEDIATION_CHARTBOOST"},
        {"ironsource_mediation_facebook", "GEN_IRONSOURCE_MEDIATION_FACEBOOK"},
        {"ironsource_mediation_superawesome", "GEN_IRONSOURCE_MEDIATION_SUPERAWESOME"},
    };
    return table;
}

void IronSourceTest::FindNeededSymbols() {
    // Both TestIntegration and the flag check come through here, on every attempt. Without this
    // guard each call would append the same flags again.
    if (needed_found) return;
    needed_found = true;
    // The guard is already set at this point, so a call made before the data pointer is assigned
    // leaves the needed list empty for good.
    if (!integration_data) return;
    for (const IntegrationTestData& entry : integration_data->data) {
        if (!entry.enabled) continue;
        // An argument that isn't in the table adds nothing, so entries for other integrations can
        // share the data file.
        for (const auto& [argument, flag] : scripting_symbols())
            if (argument == entry.argument) needed_scripting_symbols.push_back(flag);
    }
}

std::vector<IntegrationTestResult> IronSourceTest::TestIntegration() {
    // Fills the needed list before the base run; the controller reads it through SymbolRows
    // afterwards.
    FindNeededSymbols();
    return IntegrationTest::TestIntegration();
}

bool IronSourceTest::CheckIfPackagesWereAdded() { return ComponentsPresentInOrder({"Pebblin.IronSourceWrapper"}); }

bool IronSourceTest::CheckIfScriptingSymbolsWereAdded() {
    FindNeededSymbols();
    return AllNeededSymbolsDefined();
}

bool IronSourceTest::CheckIfConfigsWereLoaded() {
    for (const AppConfigAdNetwork& network : AppConfig::ad_networks) {
        // An entry with an empty key1 is passed over even if its other keys are filled. The first
        // entry that has a key1 decides, and later ones aren't read.
        if (network.ad_network_id != AdService::SERVICE_IRONSOURCE || network.settings.key1.empty()) continue;
        const AppConfigAdNetworkSettings& s = network.settings;
        // Empty keys are left out and the order is kept: with only key1 and key3 filled, those two
        // are listed, key1 first.
        for (const std::string* key : {&s.key1, &s.key2, &s.key3, &s.key1_no_comp, &s.key2_no_comp, &s.key3_no_comp})
            if (!key->empty()) network_ids.push_back(*key);
        return true;
    }
    return false;
}

bool IronSourceTest::CheckIfPackagesInitialised() { return AdServiceEnabled(AdService::SERVICE_IRONSOURCE); }

}  // namespace Pebblin
