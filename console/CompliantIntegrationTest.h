// Checks that certain mediation adapters are only enabled for the publisher
// accounts allowed to use them.
#pragma once

#include "console/IntegrationTest.h"

namespace Pebblin {

class CompliantIntegrationTest : public IntegrationTest {
public:
    static constexpr const char* PANGLE_RULE = "Make sure IS Pangle is only allowed on Fernbrook games and Pebblin games for iOS";
    static constexpr const char* FACEBOOK_RULE = "Make sure IS Facebook is only enabled on Fernbrook games";

    CompliantIntegrationTest() : IntegrationTest("Compliant Test") {}
    std::vector<IntegrationTestResult> TestIntegration() override;
};

}  // namespace Pebblin
