// The shipped list of integrations to check: the text resource
// "Pebblin/integration_tests", {"data":[{"argument","test_class","enabled"}]}.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Pebblin {

struct IntegrationTestData {
    std::string argument;     // an adapter or feature name
    std::string test_class;   // e.g. "Pebblin.KidozTest"
    bool enabled = false;
};

struct IntegrationTestDataRoot {
    std::vector<IntegrationTestData> data;

    // Nullopt (with the reason) when the text is not such a document.
    static std::optional<IntegrationTestDataRoot> Parse(const std::string& text, std::string* error);
    // The first entry with this argument is enabled (no entry: not enabled).
    bool IsEnabled(const std::string& argument) const;
};

}  // namespace Pebblin
