/*
 * Writes events as lines of JSON to one shared stream, which Open replaces and Close releases.
 */
#include "platform/core/Trace.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "platform/core/Time.h"

namespace platform {

namespace {
std::FILE* file = nullptr;
bool lifecycle = false;
}  // namespace

bool Trace::Open(const std::string& path) {
    Close();
    file = path == "-" ? stdout : std::fopen(path.c_str(), "w");
    return file != nullptr;
}

void Trace::Close() {
    // stdout belongs to the process, so it is let go without being closed.
    if (file && file != stdout) std::fclose(file);
    file = nullptr;
}

bool Trace::Enabled() { return file != nullptr; }
void Trace::SetLifecycle(bool on) { lifecycle = on; }
bool Trace::Lifecycle() { return file != nullptr && lifecycle; }

void Trace::Write(const nlohmann::json& event) {
    if (!file) return;
    nlohmann::json line = event;
    // Set on a copy; replaces any "frame" the event already had.
    line["frame"] = Time::frame_count;
    std::string text = line.dump();
    std::fputs(text.c_str(), file);
    std::fputc('\n', file);
    // Flushing each line keeps the record readable up to a crash.
    std::fflush(file);
}

}  // namespace platform
