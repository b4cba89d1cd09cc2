// Which integration components this build links, by the names the checks
// ask for, and the test classes by their namespace-qualified names.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Pebblin {

class IntegrationTest;

class IntegrationTestRegistry {
public:
    static bool HasComponent(const std::string& name);
    // Null when there is no test class of that name.
    static std::unique_ptr<IntegrationTest> Create(const std::string& test_class);

    // The build's component names (tests replace them; an empty call restores them).
    static void SetComponentsForTests(std::vector<std::string> names);
    static void RestoreComponents();
};

}  // namespace Pebblin
