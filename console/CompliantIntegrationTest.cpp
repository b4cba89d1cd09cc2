/*
 * Builds a list whose first row is the verdict and whose later rows name one broken rule each. The
 * verdict is filled in last, because it depends on whether a rule row was added. Without
 * integration data an adapter counts as not enabled, so the test passes.
 */
#include "console/CompliantIntegrationTest.h"

#include "platform/device/Device.h"
#include "services/AppConfig.h"

namespace Pebblin {

std::vector<IntegrationTestResult> CompliantIntegrationTest::TestIntegration() {
    std::vector<IntegrationTestResult> rows{{name, false}};
    auto enabled = [this](const char* argument) { return integration_data && integration_data->IsEnabled(argument); };
    const bool fernbrook = AppConfig::account == AppConfig::ACCOUNT_FERNBROOK;
    const bool pebblin_on_ios = platform::Device::Platform() == AppConfig::PLATFORM_NAME_IOS && AppConfig::account == AppConfig::ACCOUNT_PEBBLIN;
    if (enabled("ironsource_mediation_pangle") && !fernbrook && !pebblin_on_ios) rows.push_back({PANGLE_RULE, false});
    if (enabled("ironsource_mediation_facebook") && !fernbrook) rows.push_back({FACEBOOK_RULE, false});
    const bool failed = rows.size() > 1;
    rows.front() = {failed ? "Compliant test failed" : "Compliant test passed", !failed};
    return rows;
}

}  // namespace Pebblin
