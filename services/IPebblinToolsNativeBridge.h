// The calls the tools component makes on the native tools library, so the
// component does not depend on the platform.
#pragma once

#include <string>

namespace Pebblin {

class IPebblinToolsNativeBridge {
public:
    virtual ~IPebblinToolsNativeBridge() = default;
    virtual void Init(const std::string& event_object_name) = 0;
    virtual void SetDebugMode(bool enabled) = 0;
    virtual void SetValue(const std::string& key, const std::string& value) = 0;
    virtual std::string GetValue(const std::string& key, const std::string& default_value) = 0;
    virtual void RemoveValue(const std::string& key) = 0;
    virtual bool ContainsDataInPackage(const std::string& data) = 0;
    virtual void RequestDeviceId() = 0;
};

}  // namespace Pebblin
