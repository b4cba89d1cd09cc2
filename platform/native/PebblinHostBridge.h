// The desktop's "com.pebblin.host.HostBridge": the own ad network's native
// library as the game's bridge reaches it. It keeps the callback names the
// game registers, loads and shows through the simulated ad kit (network 17,
// so tests and testers script its outcomes the same way) and answers with
// the registered callbacks, by name, to the registered object.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/native/NativeBridge.h"

namespace platform {

class PebblinHostBridge : public NativeClass {
public:
    static constexpr const char* CLASS_NAME = "com.pebblin.host.HostBridge";
    static constexpr int NETWORK_ID = 17;

    ~PebblinHostBridge() override;
    NativeValue CallStatic(const std::string& method, const std::vector<NativeValue>& args) override;
    // Makes the named method raise a native error (tests of the callers' recovery).
    std::map<std::string, std::string> failing_methods;

    // Makes "getInstance" raise this native error (empty: it works).
    std::string get_instance_error;
    // What the game set: method name to its last argument, as text.
    std::map<std::string, std::string> settings;
    std::string production_app_id;
    bool initialized = false;

    // Registers a new host under CLASS_NAME and returns it.
    static std::shared_ptr<PebblinHostBridge> Install();

private:
    void Answer(const std::string& type, const std::string& event, const std::string& message);
    std::string object_name;
    std::string app_id_object, app_id_method;
    // ad type -> event ("loaded", "opened", ...) -> callback name
    std::map<std::string, std::map<std::string, std::string>> callbacks;
    NativeObject instance;
};

}  // namespace platform
