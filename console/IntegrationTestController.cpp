/*
 * Builds the list of checks from a text resource, then counts down and runs the whole list again
 * at doubling pauses until an attempt succeeds. Awake must come first, since it fills the list
 * that Attempt walks. Outcomes are pushed to the console tab when there is one; the checks run
 * without it too.
 */
#include "console/IntegrationTestController.h"

#include <exception>

#include "console/CompliantIntegrationTest.h"
#include "console/ContentIntegrationTest.h"
#include "console/DebugConsole.h"
#include "console/IntegrationTestRegistry.h"
#include "platform/content/Resources.h"
#include "platform/core/Log.h"

namespace Pebblin {

namespace {
using Utils::Debug::Console::ContentIntegrationTest;
using Utils::Debug::Console::DebugConsole;

// Null without a console, so callers test the result before each use.
ContentIntegrationTest* Tab() {
    return DebugConsole::instance ? DebugConsole::instance->console.content_integration_tests : nullptr;
}
}  // namespace

void IntegrationTestController::Awake() {
    integration_tests.clear();
    // Emptied first, so a missing or unreadable resource leaves just the compliance check added
    // below.
    integration_data = {};
    if (auto text = platform::Resources::LoadText(DATA_RESOURCE)) {
        std::string error;
        if (auto parsed = IntegrationTestDataRoot::Parse(*text, &error))
            integration_data = std::move(*parsed);
        else
            platform::Log::Warning("Integration test data file is not readable: " + error);
    } else {
        platform::Log::Info("No test integration data file found!");
    }
    integration_tests.push_back(std::make_unique<CompliantIntegrationTest>());
    for (const IntegrationTestData& entry : integration_data.data) {
        if (!entry.enabled || entry.test_class.empty()) continue;
        std::unique_ptr<IntegrationTest> test = IntegrationTestRegistry::Create(entry.test_class);
        // An unknown class name still gets an entry, marked as not found, instead of silently
        // dropping out of the list.
        if (!test) {
            test = std::make_unique<IntegrationTest>(entry.test_class);
            test->class_not_found = true;
        }
        integration_tests.push_back(std::move(test));
    }
    // The tests point into this controller's own member, so it must stay at its address while they
    // live.
    for (auto& test : integration_tests) test->integration_data = &integration_data;
}

void IntegrationTestController::Update(double dt) {
    if (all_tests_passed) return;
    timer -= dt;
    if (ContentIntegrationTest* tab = Tab()) tab->UpdateTimer(timer);
    if (timer >= 0) return;
    Attempt();
}

void IntegrationTestController::Attempt() {
    all_tests_passed = true;
    // The pause is set before the tests run: attempts fall about 5, 15, 35 and 75 seconds after
    // the start, as the timer takes 10, 20, then 40.
    timer = next_timer;
    next_timer *= 2;
    ContentIntegrationTest* tab = Tab();
    std::vector<IntegrationTestResult> symbols{{"Scripting Define Symbols", true}};
    for (auto& test : integration_tests) {
        try {
            std::vector<IntegrationTestResult> rows = test->TestIntegration();
            // The first row carries the verdict of the whole test; a test that returns no rows
            // counts as failed.
            all_tests_passed = all_tests_passed && !rows.empty() && rows.front().result;
            if (tab) tab->UpdateTestResult(rows, test->name);
            for (IntegrationTestResult& row : test->SymbolRows()) symbols.push_back(std::move(row));
        } catch (const std::exception& e) {
            // An exception fails only this test for this attempt; the loop goes on with the next
            // one.
            all_tests_passed = false;
            const std::string title = test->name.empty() ? "Failed test" : test->name;
            if (tab) tab->UpdateTestResult({{title, false}, {e.what(), false}}, title);
        }
    }
    // Starts at 1 because row 0 is the heading, which turns false if one flag is missing. This
    // does not touch all_tests_passed.
    for (size_t i = 1; i < symbols.size(); ++i)
        if (!symbols[i].result) symbols.front().result = false;
    if (tab) tab->UpdateTestResult(symbols, symbols.front().text);
    if (all_tests_passed) {
        timer = -1;
        // Only the compliance rules ran: saying that every test passed
        // would claim checks that were never made.
        const bool nothing_listed = integration_tests.size() == 1;
        if (tab) {
            if (nothing_listed) tab->ShowNothingToCheck();
            else tab->UpdateTimer(timer);
        }
    }
}

}  // namespace Pebblin
