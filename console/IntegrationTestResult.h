// One line of an integration check's results: its text and whether it passed.
#pragma once

#include <string>

namespace Pebblin {

struct IntegrationTestResult {
    std::string text;   // may hold several lines
    bool result = false;
};

}  // namespace Pebblin
