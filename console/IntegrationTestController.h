// Runs the integration checks in the background of every launch: the first
// attempt 5 s after start, then after 10, 20, 40 ... seconds, until one
// attempt passes completely. Results go to the console's integration tests tab.
#pragma once

#include <memory>
#include <vector>

#include "console/IntegrationTest.h"
#include "console/IntegrationTestData.h"

namespace Pebblin {

class IntegrationTestController {
public:
    static constexpr const char* DATA_RESOURCE = "Pebblin/integration_tests";
    static constexpr double FIRST_ATTEMPT = 5.0;
    static constexpr double SECOND_PAUSE = 10.0;

    std::vector<std::unique_ptr<IntegrationTest>> integration_tests;
    double timer = FIRST_ATTEMPT;
    double next_timer = SECOND_PAUSE;
    bool all_tests_passed = false;
    IntegrationTestDataRoot integration_data;

    // Loads the tests from the data file.
    void Awake();
    void Update(double dt);
    // One attempt of every test.
    void Attempt();
};

}  // namespace Pebblin
