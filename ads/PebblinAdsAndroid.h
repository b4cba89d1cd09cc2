// The own network's Android backend: static calls on the bridge class
// "com.pebblin.host.HostBridge", each only when the handles it needs exist.
#pragma once

#include "ads/PebblinAdsPlatform.h"
#include "platform/native/NativeValue.h"

class PebblinAdsAndroid : public PebblinAdsPlatform {
public:
    platform::NativeObject nativeBridge;
    platform::NativeObject activity;
    platform::NativeObject context;

    // Raises the native side's error (a missing class, a failing "getInstance").
    void InitNativeBridge(const std::string& object_name) override;
    void Send(const std::string& method, Needs needs, std::vector<platform::NativeValue> args = {}) override;
};
