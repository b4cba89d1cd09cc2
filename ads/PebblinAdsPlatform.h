// What the own network's client sends to its native library, whatever the
// platform: the bridge set-up, then calls by the library's method names.
// The Android backend crosses the native bridge; the others do nothing.
#pragma once

#include <string>
#include <vector>

#include "platform/native/NativeValue.h"

class PebblinAdsPlatform {
public:
    // What a call needs besides the bridge: handles put first in its
    // arguments, and the activity without passing it.
    enum Needs { BRIDGE, CONTEXT, ACTIVITY_CONTEXT, ACTIVITY };

    virtual ~PebblinAdsPlatform() = default;
    virtual void InitNativeBridge(const std::string& object_name) = 0;
    virtual void setEventCallbacks() {}
    virtual void Send(const std::string& method, Needs needs, std::vector<platform::NativeValue> args = {}) = 0;
};

// iOS and the editor: every operation does nothing.
class PebblinAdsDummy : public PebblinAdsPlatform {
public:
    void InitNativeBridge(const std::string&) override {}
    void Send(const std::string&, Needs, std::vector<platform::NativeValue>) override {}
};
class PebblinAdsIOS : public PebblinAdsDummy {};
