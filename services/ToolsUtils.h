// Helpers for the native tools bridge.
#pragma once

#include <string>

#include "services/PebblinToolsEventData.h"

namespace Pebblin::Tools {

class Utils {
public:
    static constexpr const char* ANDROID_NATIVE_BRIDGE_CLASS = "com.pebblin.tools.host.HostBridge";

    // Reads {"key": ..., "value": ...}; a value that is not a string is kept
    // as its JSON text. Text that is not such an object gives empty fields
    // and a log line.
    static PebblinToolsEventData ParseEventJson(const std::string& text);
};

}  // namespace Pebblin::Tools
