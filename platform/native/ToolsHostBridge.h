// The desktop's "com.pebblin.tools.host.HostBridge": the publisher's native
// tools library as the bridge reaches it. It keeps the value store the game
// writes (enciphered texts, as they arrive), answers package checks from a
// list of installed packages, and sends the device's app-set id back as a
// native event to the object the game named.
#pragma once

#include <map>
#include <set>
#include <string>

#include "platform/native/NativeBridge.h"

namespace platform {

class ToolsHostBridge : public NativeClass {
public:
    static constexpr const char* CLASS_NAME = "com.pebblin.tools.host.HostBridge";

    std::map<std::string, std::string> values;
    std::set<std::string> installed_packages;
    std::string device_app_set_id = "00000000-0000-4000-8000-000000000000";
    std::string event_object_name;
    bool initialized = false;
    bool debug_mode = false;

    NativeValue CallStatic(const std::string& method, const std::vector<NativeValue>& args) override;
    static std::shared_ptr<ToolsHostBridge> Install();

private:
    NativeObject instance;
};

}  // namespace platform
