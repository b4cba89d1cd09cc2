// The SDK debugging tab: one switch per service registered with the service
// debug log, in order of registration; services registered later get theirs
// at once.
#pragma once

#include <deque>

#include "console/ConsoleTab.h"
#include "console/SDKDebuggingEntry.h"

namespace Pebblin::Utils::Debug::Console {

class ContentSDKDebugging : public ConsoleTab {
public:
    static inline ContentSDKDebugging* instance = nullptr;

    explicit ContentSDKDebugging(std::string name) : ConsoleTab(std::move(name)) {}
    ~ContentSDKDebugging() override;

    // Stable addresses: the view keeps none, but the switches are tapped by index.
    std::deque<SDKDebuggingEntry> entries;

    // Becomes the instance and builds the switches; false for a second tab.
    bool Init();
    // Stops taking new services (the console goes).
    void Release();
    static void InitDebugService(int service);
    // Whether a new line of the service is shown: the last switch of the
    // service decides; without one the line is hidden.
    bool IsShown(int filter) const;
    void OnShown() override { scroll_to_left = true; }
    void Draw() override;

private:
    void CreateSwitch(int service);
};

}  // namespace Pebblin::Utils::Debug::Console
