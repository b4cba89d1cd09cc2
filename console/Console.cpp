/*
 * Owns the tabs and keeps a list of buttons that point into them. Adding or removing a tab, or a
 * new canvas size, recomputes the button grid from the number of buttons. Showing a tab first
 * hides the others. The content_ pointers own nothing, and log text meant for one that is null is
 * dropped.
 */
#include "console/Console.h"

#include <algorithm>
#include <cstdlib>

#include "console/ConsoleText.h"
#include "console/ContentAds.h"
#include "console/ContentIntegrationTest.h"
#include "console/ContentSDKDebugging.h"
#include "console/ContentStats.h"
#include "console/ContentText.h"
#include "platform/core/Engine.h"

namespace Pebblin::Utils::Debug::Console {

Console::Console() {
    UpdateSizes(false);
    HideAllTabs();
}

ConsoleTab* Console::AddTab(const std::string& name, std::unique_ptr<ConsoleTab> tab) {
    if (!tab) return nullptr;
    tab->name = "Tab-" + name;
    tab->shown = false;
    // Taken before the move; it stays valid when the vector grows, because the tab itself lives on
    // the heap.
    ConsoleTab* created = tab.get();
    custom_tabs.push_back(std::move(tab));
    // The button takes the row's current visibility, so a tab added while the buttons are hidden
    // does not bring one back.
    custom_tabs_buttons.push_back({"Button-" + name, name, created, buttons_enabled});
    UpdateSizes(false);
    return created;
}

void Console::RemoveTab(const std::string& name) {
    auto tab = std::find_if(custom_tabs.begin(), custom_tabs.end(), [&](const auto& t) { return t->name == "Tab-" + name; });
    auto button = std::find_if(custom_tabs_buttons.begin(), custom_tabs_buttons.end(),
                               [&](const TabButton& b) { return b.name == "Button-" + name; });
    ConsoleTab* removed = tab != custom_tabs.end() ? tab->get() : nullptr;
    if (button != custom_tabs_buttons.end()) {
        // Gone at once, so the count needs no correction for it.
        custom_tabs_buttons.erase(button);
        UpdateSizes(false);
    }
    for (TabButton& b : custom_tabs_buttons)
        if (b.tab == removed) b.tab = nullptr;
    if (removed) {
        auto forget = [removed](auto*& field) {
            // The fields have different pointer types, so each is compared through its ConsoleTab
            // base.
            if (field && static_cast<ConsoleTab*>(field) == removed) field = nullptr;
        };
        forget(content_ads);
        forget(content_versions);
        forget(content_logs);
        forget(content_stats);
        forget(content_sdk_debugging);
        forget(content_sdk_debugging_logs);
        forget(content_integration_tests);
        // This destroys the tab, so it comes after the pointers to it are cleared. The iterator
        // still holds, as only the button list has changed since the search.
        custom_tabs.erase(tab);
    }
}

void Console::ShowCustomTab(ConsoleTab* tab) {
    // Hiding comes first, so a null tab leaves nothing shown.
    HideAllTabs();
    if (!tab) return;
    tab->shown = true;
    tab->OnShown();
}

void Console::HideAllTabs() {
    for (auto& tab : custom_tabs) tab->shown = false;
}

void Console::ShowHideButtons() {
    buttons_enabled = !buttons_enabled;
    for (TabButton& b : custom_tabs_buttons) b.shown = buttons_enabled;
    // Showing the buttons again does not reopen the tab hidden here.
    if (!buttons_enabled) HideAllTabs();
}

void Console::SetCanvasSize(float width, float height) {
    if (width == canvas_width && height == canvas_height) return;
    canvas_width = width;
    canvas_height = height;
    UpdateSizes(false);
}

void Console::UpdateSizes(bool after_destroying) {
    int n = static_cast<int>(custom_tabs_buttons.size()) - (after_destroying ? 1 : 0);
    n = std::max(n, 0);
    const bool portrait = canvas_height > canvas_width;
    if (portrait) {
        // Rounds up to rows of four: 8 buttons give 2 rows, 9 give 3.
        grid.rows = (n + 3) / 4;
        grid.columns = 4;
        grid.scroll_horizontal = true;
    } else {
        grid.rows = 1;
        grid.columns = n;
        grid.scroll_horizontal = false;
    }
    // With no buttons the grid can have zero rows or columns; the clamp keeps the divisions below
    // valid.
    const int rows = std::max(grid.rows, 1);
    const int columns = std::max(grid.columns, 1);
    // Takes off 8.6 for each button of an average row: 8 buttons in 2 rows on a 1080 canvas give
    // (1080 - 16 - 34.4) / 4 = 257.4.
    grid.cell_width =
        (canvas_width - std::abs(ROW_LEFT_INSET) - std::abs(ROW_RIGHT_INSET) - 8.6f * static_cast<float>(n) / static_cast<float>(rows)) /
        static_cast<float>(columns);
    grid.cell_height = 40.0f;
    // Each row after the first moves the tabs down by 48.6, so two rows give 144.6.
    grid.tab_top_inset = 96.0f + 48.6f * static_cast<float>(rows - 1);
    grid.tab_bottom_inset = 50.0f;
}

void Console::LogVersion(const std::string& text) {
    if (content_versions) content_versions->AddLog(text, 0);
}

void Console::HandleLog(std::string_view message, std::string_view stack_trace, int type) {
    if (!logsActive || !content_logs) return;
    std::string text;
    text.reserve(message.size() + stack_trace.size() + 48);
    text.append(message).append("\n").append(stack_trace);
    text += platform::Engine::ActiveScene().name;
    text += "\n" + ConsoleText::LocalTimeStamp() + "\n";
    content_logs->AddLog(text, type);
}

void Console::Update(double dt) {
    // By index: a tab's step may add or remove tabs.
    for (size_t i = 0; i < custom_tabs.size(); ++i) {
        ConsoleTab* tab = custom_tabs[i].get();
        if (!tab->started) {
            tab->started = true;
            tab->Start();
        }
        tab->Update(dt);
    }
}

ConsoleTab* Console::ShownTab() const {
    for (const auto& tab : custom_tabs)
        if (tab->shown) return tab.get();
    return nullptr;
}

}  // namespace Pebblin::Utils::Debug::Console
