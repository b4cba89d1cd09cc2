// Machine-readable record of a run: one JSON object per line. Headless runs
// and tools open it with --trace; nothing is written while it is closed.
#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace platform {

class Trace {
public:
    static bool Open(const std::string& path);
    static void Close();
    static bool Enabled();
    // Lifecycle steps (Awake, Start, OnEnable, ...) are written only when asked.
    static void SetLifecycle(bool on);
    static bool Lifecycle();
    static void Write(const nlohmann::json& event);
};

}  // namespace platform
