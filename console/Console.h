// The console's window: a row of tab buttons over the tabs, laid out in a
// grid (four columns on an upright screen, one row otherwise), and the log
// capture into the Logs tab.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "console/ConsoleTab.h"

namespace Pebblin::Utils::Debug::Console {

class ContentAds;
class ContentIntegrationTest;
class ContentSDKDebugging;
class ContentStats;
class ContentText;

// Log types, as colour indexes of the log lists.
enum LogType { LOG_ERROR = 0, LOG_ASSERT = 1, LOG_WARNING = 2, LOG_LOG = 3, LOG_EXCEPTION = 4 };

struct TabButton {
    std::string name;    // "Button-" + the tab's name
    std::string label;   // the tab's name
    ConsoleTab* tab = nullptr;
    bool shown = true;
};

// Where the grid of tab buttons puts its cells, and where the tabs sit.
struct TabGrid {
    int rows = 1;
    int columns = 1;
    bool scroll_horizontal = false;
    float cell_width = 0.0f;
    float cell_height = 40.0f;
    float tab_top_inset = 96.0f;
    float tab_bottom_inset = 50.0f;
};

class Console {
public:
    static constexpr float ROW_LEFT_INSET = 8.0f;
    static constexpr float ROW_RIGHT_INSET = 8.0f;

    ContentAds* content_ads = nullptr;
    ContentText* content_versions = nullptr;
    ContentText* content_logs = nullptr;
    ContentStats* content_stats = nullptr;
    ContentSDKDebugging* content_sdk_debugging = nullptr;
    ContentText* content_sdk_debugging_logs = nullptr;
    ContentIntegrationTest* content_integration_tests = nullptr;

    std::vector<TabButton> custom_tabs_buttons;
    std::vector<std::unique_ptr<ConsoleTab>> custom_tabs;
    bool logsActive = true;
    bool buttons_enabled = true;
    bool shown = false;
    TabGrid grid;
    // The canvas the window is laid out on, in pixels.
    float canvas_width = 1080.0f;
    float canvas_height = 1920.0f;

    Console();

    ConsoleTab* AddTab(const std::string& name, std::unique_ptr<ConsoleTab> tab);
    void RemoveTab(const std::string& name);
    void ShowCustomTab(ConsoleTab* tab);
    void HideAllTabs();
    void ShowHideButtons();
    void UpdateSizes(bool after_destroying);
    // Follows a change of the screen's size.
    void SetCanvasSize(float width, float height);
    void LogVersion(const std::string& text);
    void HandleLog(std::string_view message, std::string_view stack_trace, int type);
    // Every tab, shown or not.
    void Update(double dt);
    ConsoleTab* ShownTab() const;
};

}  // namespace Pebblin::Utils::Debug::Console
