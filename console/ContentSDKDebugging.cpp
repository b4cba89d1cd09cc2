#include "console/ContentSDKDebugging.h"

#include "services/SDKDebug.h"

namespace Pebblin::Utils::Debug::Console {

ContentSDKDebugging::~ContentSDKDebugging() {
    if (instance != this) return;
    instance = nullptr;
    SDKDebug::SetDebugTabHook(nullptr);
}

bool ContentSDKDebugging::Init() {
    if (instance && instance != this) return false;
    instance = this;
    entries.clear();
    for (ServiceName service : SDKDebug::ActivatedDebugServices()) CreateSwitch(static_cast<int>(service));
    SDKDebug::SetDebugTabHook([](ServiceName service) { InitDebugService(static_cast<int>(service)); });
    return true;
}

void ContentSDKDebugging::InitDebugService(int service) {
    // The service debug log appends the service to its list itself.
    if (instance) instance->CreateSwitch(service);
}

void ContentSDKDebugging::CreateSwitch(int service) { entries.emplace_back().Init(service); }

bool ContentSDKDebugging::IsShown(int filter) const {
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        if (it->filter == filter) return it->isEnabled;
    return false;
}

}  // namespace Pebblin::Utils::Debug::Console
