// A console tab holding a scrolling list of log lines, oldest first: the
// captured platform log, the package versions, or (SDK mode) the service
// debug log drained from its queue. The list keeps at most rows_limit lines;
// the oldest go in the next frame, whether or not the tab is shown.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "console/ConsoleTab.h"
#include "console/LogEntry.h"

namespace Pebblin::Utils::Debug::Console {

class ContentText : public ConsoleTab {
public:
    static constexpr int DEFAULT_ROWS_LIMIT = 50;
    static constexpr int PIN_FRAMES = 3;
    // One line's height in the view, in pixels: the view is "at the bottom"
    // while it is within one line of it.
    static constexpr float LINE_HEIGHT = 40.0f;

    ContentText(std::string name, bool sdk_logs) : ConsoleTab(std::move(name)), isSDKLogs(sdk_logs) {}

    std::deque<LogEntry> transform_content_list;
    std::string stop_button_text = "Pause Logs";
    int rows_limit = DEFAULT_ROWS_LIMIT;
    bool isSDKLogs = false;
    int shouldScrollDown = 0;
    // The view's state, written by the view: 0 at the bottom, 1 at the top.
    float vertical_position = 0.0f;
    float content_height = 0.0f;
    // Asks the view to scroll to the bottom in this frame.
    bool scroll_to_bottom = false;

    void AddLog(const std::string& text, int color, int filter = LogEntry::NO_FILTER);
    void Update(double dt) override;
    void OnShown() override;
    void Draw() override;

    // Drains the service log queue into the list (SDK mode only).
    void FillFromQueue();
    void ChangePauseState();
    void CopyLogs(bool debug_logs);
    // Writes the logs text into the app's storage; false (and said in the
    // log) when the file could not be written.
    bool SaveLogs(bool debug_logs);
    std::string LogsText(bool debug_logs);
    // "_" + app id + "_" + HH:mm + "_sdk_logs" or "_logs" + ".txt".
    static std::string LogsFileName(bool debug_logs);
    // A service switch changed: its lines show exactly when it is on.
    void ApplyFilter(int filter, bool shown);

private:
    void Trim();
};

}  // namespace Pebblin::Utils::Debug::Console
