/*
 * Stores log lines in a list that follows its newest line while the reader is at the bottom, and
 * exports them as text. Lines enter through one function, either directly or from the service log
 * queue, and those with a filter are shown or hidden by the service switches. Trimming happens in
 * the frame step, so the list may exceed its limit between frames. Exports read the stored lines,
 * hidden ones included.
 */
#include "console/ContentText.h"

#include <algorithm>

#include "ads/AdServices.h"
#include "console/ConsoleClipboard.h"
#include "console/ConsoleText.h"
#include "console/ContentSDKDebugging.h"
#include "console/DebugConsole.h"
#include "platform/core/Log.h"
#include "platform/store/DataDirectory.h"
#include "platform/store/Files.h"
#include "services/AppConfig.h"
#include "services/SDKDebug.h"
#include "services/SystemUtils.h"

namespace Pebblin::Utils::Debug::Console {

void ContentText::AddLog(const std::string& text, int color, int filter) {
    LogEntry& line = transform_content_list.emplace_back();
    line.color = color;
    if (filter >= 0) {
        line.is_debug_log = true;
        line.filter = filter;
        ContentSDKDebugging* switches = ContentSDKDebugging::instance;
        // Visibility is settled when the line is added; later switch changes reach it through
        // ApplyFilter. Without a switch tab the line stays hidden.
        line.hidden = !(switches && switches->IsShown(filter));
    }
    line.Init(text);
    // A reader who has scrolled up is left in place. With a content height of 2000 the limit is 40
    // / 2000 = 0.02; a height of 0 counts as the bottom.
    if (content_height <= 0.0f || vertical_position <= LINE_HEIGHT / content_height) {
        scroll_to_bottom = true;
        shouldScrollDown = PIN_FRAMES;
    }
}

void ContentText::Trim() {
    // A negative limit is raised to 0 first, since converted directly to size_t it would become
    // huge and nothing would be removed.
    const size_t limit = static_cast<size_t>(std::max(rows_limit, 0));
    while (transform_content_list.size() > limit) transform_content_list.pop_front();
}

void ContentText::Update(double dt) {
    Trim();
    FillFromQueue();
    // Again: the queue may have brought more than the list keeps.
    Trim();
    for (LogEntry& line : transform_content_list) line.Update(dt);
    if (shouldScrollDown > 0) {
        scroll_to_bottom = true;
        --shouldScrollDown;
    }
}

// Drains the queue at once, so waiting service lines are listed without needing another Update;
// that next Update trims any excess.
void ContentText::OnShown() {
    FillFromQueue();
    scroll_to_bottom = true;
    shouldScrollDown = PIN_FRAMES;
    scroll_to_left = true;
}

void ContentText::FillFromQueue() {
    if (!isSDKLogs || SDKDebug::Queue().empty()) return;
    // The time stamp is taken when the line leaves the queue, not when the service logged it.
    for (const SDKLog& log : SDKDebug::TakeLogs())
        AddLog(log.message + "\n" + ConsoleText::LocalTimeStamp() + "\n", 0, static_cast<int>(log.service_name));
}

void ContentText::ChangePauseState() {
    if (!DebugConsole::instance) return;
    bool& active = DebugConsole::instance->console.logsActive;
    active = !active;
    // The button names the next action, so it offers "Continue Logs" while logging is paused.
    stop_button_text = active ? "Pause Logs" : "Continue Logs";
}

// Debug text comes from this list alone, while ordinary text is gathered from each text tab of the
// console.
std::string ContentText::LogsText(bool debug_logs) {
    std::string text;
    if (debug_logs) {
        for (const LogEntry& line : transform_content_list)
            if (line.is_debug_log) text += line.full_text + "\n";
        return text;
    }
    auto yes_no = [](bool b) { return std::string(b ? "True" : "False"); };
    if (AppConfig::IsLoaded()) {
        platform::Log::Info("AppConfig.settings.ads_enabled: " + yes_no(AppConfig::settings.ads_enabled));
        platform::Log::Info("AppConfig.settings.rewarded_ads_enabled: " + yes_no(AppConfig::settings.rewarded_ads_enabled));
        platform::Log::Info("AppConfig.settings.interstitial_ads_enabled: " + yes_no(AppConfig::settings.interstitial_ads_enabled));
    }
    // The state lines are logged before the collection below starts, so nothing is added to the
    // lists while pointers into them are held.
    platform::Log::Info("AdServices.state: " + std::to_string(AdServices::state));
    // Every ordinary line of the console, in the order the lines were made.
    std::vector<const LogEntry*> lines;
    if (DebugConsole::instance) {
        for (const auto& tab : DebugConsole::instance->console.custom_tabs)
            if (auto* list = dynamic_cast<const ContentText*>(tab.get()))
                for (const LogEntry& line : list->transform_content_list)
                    if (!line.is_debug_log) lines.push_back(&line);
    } else {
        for (const LogEntry& line : transform_content_list)
            if (!line.is_debug_log) lines.push_back(&line);
    }
    // Each tab is ordered only within itself. Sequences 1, 4 from one tab and 2, 3 from another
    // come out as 1, 2, 3, 4.
    std::sort(lines.begin(), lines.end(), [](const LogEntry* a, const LogEntry* b) { return a->sequence < b->sequence; });
    for (const LogEntry* line : lines) text += line->full_text + "\n";
    return text;
}

void ContentText::CopyLogs(bool debug_logs) {
    ConsoleClipboard::Set(LogsText(debug_logs));
    platform::Log::Info("Logs were coppied");
}

std::string ContentText::LogsFileName(bool debug_logs) {
    return "_" + SystemUtils::GetBundleID() + "_" + ConsoleText::LocalHoursMinutes() + (debug_logs ? "_sdk_logs" : "_logs") + ".txt";
}

bool ContentText::SaveLogs(bool debug_logs) {
    const std::string path = platform::Files::Join(platform::DataDirectory::Path(), LogsFileName(debug_logs));
    if (!platform::Files::WriteText(path, LogsText(debug_logs))) {
        platform::Log::Error("Logs could not be saved in: " + path);
        return false;
    }
    platform::Log::Info("Logs were saved in: " + path);
    return true;
}

// Ordinary lines are left alone, since they have no service switch.
void ContentText::ApplyFilter(int filter, bool shown) {
    for (LogEntry& line : transform_content_list)
        if (line.is_debug_log && line.filter == filter) line.hidden = !shown;
}

}  // namespace Pebblin::Utils::Debug::Console
