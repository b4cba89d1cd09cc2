/*
 * Keeps both forms of a log line ready, so a tap only picks which one is shown, while the copy
 * caption depends on repeated Update calls to return to normal.
 */
#include "console/LogEntry.h"

#include "console/ConsoleClipboard.h"

namespace Pebblin::Utils::Debug::Console {

namespace {
uint64_t next_sequence = 0;
}

std::string LogEntry::ShortText(const std::string& text, size_t limit) {
    std::string line = text.substr(0, text.find('\n'));
    size_t chars = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        // Continuation bytes of a UTF-8 sequence do not start a character.
        if ((static_cast<unsigned char>(line[i]) & 0xC0) == 0x80) continue;
        // Cuts only when a further character starts, so text of exactly the limit stays whole:
        // with limit 3, "abc" is unchanged and "abcd" gives "abc...".
        if (chars == limit) return line.substr(0, i) + "...";
        ++chars;
    }
    return line;
}

void LogEntry::Init(const std::string& text) {
    sequence = ++next_sequence;
    full_text = text;
    short_text = ShortText(text);
    show_full = false;
}

void LogEntry::Update(double dt) {
    if (coppy_button_timer > 0) {
        coppy_button_timer -= dt;
        // The timer then rests at or below zero, so this runs once per copy.
        if (coppy_button_timer <= 0) copy_button_text = "Copy";
    }
}

void LogEntry::Toggle() {
    show_full = !show_full;
    update_size = true;
}

void LogEntry::CopyToClipboard() {
    copy_button_text = "Coppied!";
    ConsoleClipboard::Set(full_text);
    coppy_button_timer = COPY_CAPTION_SECONDS;
}

}  // namespace Pebblin::Utils::Debug::Console
