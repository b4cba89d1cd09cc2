/*
 * Draws a test and a variant by chance, or restores an earlier draw. Init either restores the
 * saved assignment or leaves the state at initializing; Update then waits for AppConfig to load
 * and calls AssignTest. That call ends in enabled or disabled, so Update does not draw again.
 */
#include "services/ABTesting.h"

#include <algorithm>
#include <string_view>

#include "platform/core/Log.h"
#include "services/AppConfig.h"
#include "services/SavedData.h"
#include "services/ServiceRandom.h"

namespace Pebblin {

namespace {

// A missing list or exactly "ALL" admits every country. Otherwise entries are compared whole: for
// "DE;FR" and FR, the first pass compares DE, cuts it off with its semicolon, and the second
// matches FR.
bool CountryEnabled(const std::optional<std::string>& enabled_countries, const std::string& country) {
    if (!enabled_countries || *enabled_countries == "ALL") return true;
    std::string_view rest = *enabled_countries;
    while (true) {
        size_t semicolon = rest.find(';');
        if (rest.substr(0, semicolon) == country) return true;
        if (semicolon == std::string_view::npos) return false;
        rest.remove_prefix(semicolon + 1);
    }
}

}  // namespace

void ABTesting::Init() {
    test_id = 0;
    variant_id = 0;
    variant_parameters.reset();
    if (SavedData::first_run) {
        state = STATE_INITIALIZING;
        return;
    }
    test_id = SavedData::GetInt(AB_TEST_ID, 0);
    // Id 0 means no test, which is also what a launch reads when nothing was assigned.
    if (test_id == 0) {
        state = STATE_DISABLED;
        return;
    }
    state = STATE_ENABLED;
    variant_id = SavedData::GetInt(AB_TEST_VARIANT_ID, 0);
    variant_parameters = SavedData::GetString(AB_TEST_VARIANT_PARAMETERS, std::nullopt);
}

void ABTesting::Update() {
    if (state == STATE_INITIALIZING && AppConfig::state == AppConfig::STATE_LOADED) AssignTest();
}

void ABTesting::AssignTest() {
    const AppConfigABTests& ab_tests = AppConfig::settings.ab_tests;
    if (ab_tests.tests.empty() || !CountryEnabled(ab_tests.enabled_countries, AppConfig::info.country)) {
        state = STATE_DISABLED;
        return;
    }
    // The percentages are added up until they pass r. With 0.2 and 0.3, an r of 0.35 takes the
    // second test and 0.7 takes none.
    const double r = ServiceRandom::Value();
    double sum = 0.0;
    const AppConfigABTest* chosen = nullptr;
    for (const AppConfigABTest& test : ab_tests.tests) {
        sum += test.percentage;
        if (sum > r) {
            chosen = &test;
            break;
        }
    }
    // A test without variants cannot give one: the draw counts as no test.
    if (!chosen || chosen->variants.empty()) {
        state = STATE_DISABLED;
        return;
    }
    const size_t count = chosen->variants.size();
    // A separate draw gives each variant an equal share: 0.5 of 3 variants gives index 1. The min
    // keeps a draw of 1.0 inside the list.
    const size_t index = std::min(count - 1, static_cast<size_t>(ServiceRandom::Value() * static_cast<double>(count)));
    const AppConfigABTestVariant& variant = chosen->variants[index];
    test_id = chosen->test_id;
    variant_id = variant.variant_id;
    variant_parameters = variant.parameters;
    SavedData::SetInt(AB_TEST_ID, test_id);
    SavedData::SetInt(AB_TEST_VARIANT_ID, variant_id);
    SavedData::SetString(AB_TEST_VARIANT_PARAMETERS, variant.parameters);
    state = STATE_ENABLED;
    platform::Log::Info("ABTesting selected test: " + std::to_string(test_id) + ", variant: " + std::to_string(variant_id));
}

}  // namespace Pebblin
