// The service debug log: services register themselves for the console's SDK
// tabs, queue tagged lines for its SDK log view, and read the tester's
// per-service test-mode switch from the saved data. Main thread only.
#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "services/SDKLog.h"
#include "services/ServiceName.h"

namespace Pebblin::Utils::Debug {

class SDKDebug {
public:
    // Beyond this many queued lines the oldest are dropped, so a console that
    // never drains cannot grow memory without end.
    static constexpr size_t MAX_QUEUED_LOGS = 1000;

    static void InitDebugService(ServiceName service);
    static void Log(ServiceName service, const std::string& message);
    static bool IsServiceInTestMode(ServiceName service);

    // "SDKDebugging_" + name + "_enabled".
    static std::string TestModeKey(ServiceName service);

    // Console side. The SDK debugging tab sets a hook while it exists; every
    // service registered from then on is handed to it at once.
    static void SetDebugTabHook(std::function<void(ServiceName)> hook);
    static const std::vector<ServiceName>& ActivatedDebugServices();
    // Newest first.
    static const std::deque<Console::SDKLog>& Queue();
    // Removes and returns every queued line, oldest first.
    static std::vector<Console::SDKLog> TakeLogs();
    static size_t DroppedCount();
    static void ResetForTests();
};

}  // namespace Pebblin::Utils::Debug
