// The A/B tests a new install may join: which countries take part, and per
// test its share of installs and its variants.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Pebblin {

struct AppConfigABTestVariant {
    int32_t variant_id = 0;
    // Handed to the game as it stands.
    std::string parameters;
};

struct AppConfigABTest {
    int32_t test_id = 0;
    // Share of new installs, 0 to 1.
    double percentage = 0.0;
    std::vector<AppConfigABTestVariant> variants;
};

struct AppConfigABTests {
    // Country codes joined by ";", or "ALL". Absent means every country.
    std::optional<std::string> enabled_countries;
    std::vector<AppConfigABTest> tests;
};

}  // namespace Pebblin
