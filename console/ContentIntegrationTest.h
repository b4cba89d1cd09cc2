// The integration tests tab: the time to the next attempt and one row per
// check, found again on every attempt by its title (the check's name, else
// the first result's text), compared whole.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "console/ConsoleTab.h"
#include "console/IntegrationTestEntry.h"
#include "console/IntegrationTestResult.h"

namespace Pebblin::Utils::Debug::Console {

class ContentIntegrationTest : public ConsoleTab {
public:
    static constexpr const char* COLOR_FAILED = "FF0000FF";   // red, RGBA
    static constexpr const char* COLOR_PASSED = "00FF00FF";   // green, RGBA
    static constexpr const char* ALL_PASSED = "All integration tests passed";
    static constexpr const char* NOTHING_TO_CHECK = "No integration data: nothing was checked but the compliance rules";

    explicit ContentIntegrationTest(std::string name) : ConsoleTab(std::move(name)) {}

    std::string status;
    std::deque<IntegrationTestEntry> integration_test_entries;
    bool scroll_to_bottom = false;
    float vertical_position = 0.0f;   // written by the view: 0 at the bottom
    float content_height = 0.0f;

    void UpdateTimer(double seconds);
    // The attempts are over and no integration was listed to check.
    void ShowNothingToCheck();
    // The row is found by `title` (the check's name), else by the first
    // result's text; a new one is appended when there is none.
    void UpdateTestResult(const std::vector<IntegrationTestResult>& results, const std::string& title = "");
    void OnShown() override;
    void Draw() override;

    // "<color=#RRGGBBAA>" + text + "</color>\n" for each result.
    static std::string MarkUp(const std::vector<IntegrationTestResult>& results);
    IntegrationTestEntry* FindRow(const std::string& title);
};

}  // namespace Pebblin::Utils::Debug::Console
