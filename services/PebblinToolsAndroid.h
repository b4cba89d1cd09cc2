// The tools library on Android: static calls on the bridge class
// "com.pebblin.tools.host.HostBridge"; with no bridge object or no
// activity every call does nothing and returns its fallback.
#pragma once

#include "platform/native/NativeValue.h"
#include "services/IPebblinToolsNativeBridge.h"

namespace Pebblin {

class PebblinToolsAndroid : public IPebblinToolsNativeBridge {
public:
    platform::NativeObject activity;
    platform::NativeObject context;
    platform::NativeObject nativeBridge;

    void Init(const std::string& event_object_name) override;
    void SetDebugMode(bool enabled) override;
    void SetValue(const std::string& key, const std::string& value) override;
    std::string GetValue(const std::string& key, const std::string& default_value) override;
    void RemoveValue(const std::string& key) override;
    bool ContainsDataInPackage(const std::string& data) override;
    void RequestDeviceId() override;

private:
    void InitNativeBridge(const std::string& event_object_name);
    bool Ready() const { return nativeBridge && activity; }
};

}  // namespace Pebblin
