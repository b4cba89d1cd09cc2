// One switch of the SDK debugging tab: whether the service's debug lines are
// shown, kept in the saved data as the service's test-mode switch.
#pragma once

#include <string>

namespace Pebblin::Utils::Debug::Console {

class SDKDebuggingEntry {
public:
    std::string textTitle;
    std::string textButton;
    int filter = 0;   // ServiceName value
    bool isEnabled = false;

    void Init(int service);
    // A tap: flips the switch, stores it and shows or hides the service's lines.
    void Toggle();
};

}  // namespace Pebblin::Utils::Debug::Console
