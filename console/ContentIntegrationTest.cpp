/*
 * Turns check results into coloured rows that the view draws. Each update finds its row by title
 * or appends one, replaces the row's text and may ask for a scroll to the bottom.
 */
#include "console/ContentIntegrationTest.h"

#include <cstdio>

#include "console/ContentText.h"

namespace Pebblin::Utils::Debug::Console {

void ContentIntegrationTest::UpdateTimer(double seconds) {
    // Called every frame: written into the text's own storage.
    char text[64];
    // Values from -1 down mean that everything passed; -0.5 would still be printed as a time.
    if (seconds <= -1)
        std::snprintf(text, sizeof text, "%s", ALL_PASSED);
    else
        std::snprintf(text, sizeof text, "Time till next attempt: %.2f", seconds);
    status.assign(text);
}

void ContentIntegrationTest::ShowNothingToCheck() { status = NOTHING_TO_CHECK; }

std::string ContentIntegrationTest::MarkUp(const std::vector<IntegrationTestResult>& results) {
    std::string text;
    for (const IntegrationTestResult& r : results)
        text.append("<color=#").append(r.result ? COLOR_PASSED : COLOR_FAILED).append(">").append(r.text).append("</color>\n");
    return text;
}

IntegrationTestEntry* ContentIntegrationTest::FindRow(const std::string& title) {
    // By the whole title: "Kidoz" must not find the row of "Kidoz Test".
    for (IntegrationTestEntry& row : integration_test_entries)
        if (row.title == title) return &row;
    return nullptr;
}

void ContentIntegrationTest::UpdateTestResult(const std::vector<IntegrationTestResult>& results, const std::string& title) {
    // Leaves an existing row as it was and keeps front() below from reading an empty vector.
    if (results.empty()) return;
    const std::string& key = title.empty() ? results.front().text : title;
    IntegrationTestEntry* row = FindRow(key);
    if (!row) {
        row = &integration_test_entries.emplace_back();
        row->title = key;
    }
    row->text = MarkUp(results);
    row->Init();
    // Follows the newest result when the view is within one line of the bottom. Before the first
    // draw the height is 0, and testing that first avoids dividing by it.
    if (content_height <= 0.0f || vertical_position <= ContentText::LINE_HEIGHT / content_height) scroll_to_bottom = true;
}

void ContentIntegrationTest::OnShown() {
    scroll_to_bottom = true;
    scroll_to_left = true;
}

}  // namespace Pebblin::Utils::Debug::Console
