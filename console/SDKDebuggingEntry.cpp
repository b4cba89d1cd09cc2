/*
 * Mirrors a service's stored test-mode flag in a switch; Init must run before Toggle, which relies
 * on the filter set there.
 */
#include "console/SDKDebuggingEntry.h"

#include "console/ContentText.h"
#include "console/DebugConsole.h"
#include "services/SDKDebug.h"
#include "services/SavedData.h"

namespace Pebblin::Utils::Debug::Console {

void SDKDebuggingEntry::Init(int service) {
    filter = service;
    textTitle = ServiceNameText(static_cast<ServiceName>(service));
    // Only a stored 1 means enabled; a missing key reads as 0.
    isEnabled = SavedData::GetInt(SDKDebug::TestModeKey(static_cast<ServiceName>(service)), 0) == 1;
    textButton = isEnabled ? "Enabled" : "Disabled";
}

void SDKDebuggingEntry::Toggle() {
    isEnabled = !isEnabled;
    SavedData::SetInt(SDKDebug::TestModeKey(static_cast<ServiceName>(filter)), isEnabled ? 1 : 0);
    textButton = isEnabled ? "Enabled" : "Disabled";
    // The flag is already saved here, so a flip without a console or log list still persists.
    if (DebugConsole::instance && DebugConsole::instance->console.content_sdk_debugging_logs)
        DebugConsole::instance->console.content_sdk_debugging_logs->ApplyFilter(filter, isEnabled);
}

}  // namespace Pebblin::Utils::Debug::Console
