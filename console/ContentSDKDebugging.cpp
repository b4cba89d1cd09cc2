#include "console/ContentSDKDebugging.h"

#include "services/SDKDebug.h"

namespace Pebblin::Utils::Debug::Console {

ContentSDKDebugging::~ContentSDKDebugging() {
    // The service debug log's hook checks `instance`; it is let go in Release,
    // since at process end the log's own state may already be gone.
    if (instance == this) instance = nullptr;
}

void ContentSDKDebugging::Release() {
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
