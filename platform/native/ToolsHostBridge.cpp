/*
 * Answers the game's static calls by comparing the method name, reading arguments by position and
 * keeping the results in the object's public members. Install must run before the game can reach
 * the class through NativeBridge. An unknown method name throws a NativeError.
 */
#include "platform/native/ToolsHostBridge.h"

#include <nlohmann/json.hpp>

namespace platform {

namespace {
// A missing argument reads as empty text and one that is not a string is turned into text, so the
// branches below need no checks of their own.
std::string Arg(const std::vector<NativeValue>& args, size_t i) {
    if (i >= args.size()) return "";
    const auto* s = std::get_if<std::string>(&args[i]);
    return s ? *s : NativeValueText(args[i]);
}
}  // namespace

// The caller shares the registered object, so it can fill installed_packages or read values while
// the game uses the bridge.
std::shared_ptr<ToolsHostBridge> ToolsHostBridge::Install() {
    auto host = std::make_shared<ToolsHostBridge>();
    NativeBridge::RegisterClass(CLASS_NAME, host);
    return host;
}

NativeValue ToolsHostBridge::CallStatic(const std::string& method, const std::vector<NativeValue>& args) {
    if (method == "getInstance") {
        // Made on the first request; later calls hand back the same object.
        if (!instance) instance = NativeBridge::MakeObject(CLASS_NAME);
        return instance;
    }
    // Debug mode turns on only for a real bool: the text "true" leaves it off.
    if (method == "setEventObjectName") event_object_name = Arg(args, 0);
    else if (method == "init") initialized = true;
    else if (method == "setDebugMode") debug_mode = !args.empty() && std::get_if<bool>(&args[0]) && std::get<bool>(args[0]);
    else if (method == "setValue") values[Arg(args, 0)] = Arg(args, 1);
    else if (method == "removeValue") values.erase(Arg(args, 0));
    else if (method == "getValue") {
        // Like the phone's library: the default comes back as given.
        auto it = values.find(Arg(args, 0));
        return it != values.end() ? it->second : Arg(args, 1);
    } else if (method == "containsDataInPackage") {
        return installed_packages.contains(Arg(args, 0));
    } else if (method == "requestDeviceId") {
        // Until setEventObjectName has given a name there is nobody to send to, and the request
        // ends without an event.
        if (!event_object_name.empty()) {
            nlohmann::json event = {{"key", "receivedDeviceAppSetId"}, {"value", device_app_set_id}};
            NativeBridge::SendMessage(event_object_name, "OnReceiveNativeEvent", event.dump());
        }
    } else {
        throw NativeError("java.lang.NoSuchMethodError: " + method);
    }
    // Reached by the methods that have no result.
    return {};
}

}  // namespace platform
