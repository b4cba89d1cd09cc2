// The platform log: plain diagnostic lines, with listeners so a console or a
// trace can capture them. Main-thread only.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

class Log {
public:
    using Listener = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view line);
    static void Warning(std::string_view line);
    static void Error(std::string_view line);
    static void Write(LogLevel level, std::string_view line);

    // Returns a handle for RemoveListener.
    static int AddListener(Listener listener);
    static void RemoveListener(int handle);

    // Lines also go to stderr unless muted (tests and headless runs mute it).
    static void SetEcho(bool echo);
    // Lines below this level are not echoed (listeners still get them).
    static void SetEchoLevel(LogLevel lowest);
};

}  // namespace platform
