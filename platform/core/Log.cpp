/*
 * Sends each diagnostic line to stderr and to the registered listeners. Info, Warning and Error
 * all go through Write, where the echo switch and level filter only the stderr copy. The listener
 * list and echo settings are shared by the whole process and have no lock.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <utility>

namespace platform {

namespace {

struct Registered {
    int handle;
    Log::Listener listener;
};

std::vector<Registered>& Listeners() {
    static std::vector<Registered> listeners;
    return listeners;
}

int next_handle = 1;
bool echo = true;
LogLevel echo_level = LogLevel::Info;

}  // namespace

void Log::Info(std::string_view line) { Write(LogLevel::Info, line); }
void Log::Warning(std::string_view line) { Write(LogLevel::Warning, line); }
void Log::Error(std::string_view line) { Write(LogLevel::Error, line); }

void Log::Write(LogLevel level, std::string_view line) {
    if (echo && level >= echo_level) {
        static const char* prefix[] = {"", "warning: ", "error: "};
        // The length is passed explicitly because a string_view need not end in a null character.
        std::fprintf(stderr, "%s%.*s\n", prefix[static_cast<int>(level)], static_cast<int>(line.size()), line.data());
    }
    // A listener may remove itself while being called; iterate over a copy of the handles.
    auto snapshot = Listeners();
    // A listener added during this loop is not called for this line; one removed during it still
    // is.
    for (auto& r : snapshot) r.listener(level, line);
}

int Log::AddListener(Listener listener) {
    int handle = next_handle++;
    Listeners().push_back({handle, std::move(listener)});
    return handle;
}

void Log::RemoveListener(int handle) {
    auto& ls = Listeners();
    std::erase_if(ls, [handle](const Registered& r) { return r.handle == handle; });
}

void Log::SetEcho(bool on) { echo = on; }
void Log::SetEchoLevel(LogLevel lowest) { echo_level = lowest; }

}  // namespace platform
