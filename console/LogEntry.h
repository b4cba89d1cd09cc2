// One line of a console log list: its full text and a short form (first
// line, at most 100 characters), toggled by a tap, with a copy button.
#pragma once

#include <cstdint>
#include <string>

#include "services/ServiceName.h"

namespace Pebblin::Utils::Debug::Console {

class LogEntry {
public:
    static constexpr size_t SHORT_TEXT_LIMIT = 100;
    static constexpr double COPY_CAPTION_SECONDS = 3.0;
    static constexpr int NO_FILTER = -1;

    std::string copy_button_text = "Copy";
    std::string full_text;
    std::string short_text;
    int color = 0;               // colour index (log type)
    bool is_debug_log = false;   // a service debug log line
    int filter = NO_FILTER;      // the line's ServiceName value when is_debug_log
    bool show_full = false;
    bool update_size = false;
    bool hidden = false;         // a service line whose switch is off
    double coppy_button_timer = -1.0;
    uint64_t sequence = 0;       // creation order across every list

    void Init(const std::string& text);
    void Update(double dt);
    // A tap on the line.
    void Toggle();
    void CopyToClipboard();
    const std::string& ShownText() const { return show_full ? full_text : short_text; }

    // First line of `text`, cut to `limit` characters (UTF-8 code points) + "..." when longer.
    static std::string ShortText(const std::string& text, size_t limit = SHORT_TEXT_LIMIT);
};

}  // namespace Pebblin::Utils::Debug::Console
