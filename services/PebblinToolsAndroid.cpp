/*
 * Carries each tools request to the native side as a static call by method name. The first Init
 * fetches the activity, the context and the bridge object; the other methods test Ready and
 * otherwise fall back. Answers come as a variant and count only when they hold the expected type.
 */
#include "services/PebblinToolsAndroid.h"

#include "platform/native/NativeBridge.h"
#include "services/ToolsUtils.h"

namespace Pebblin {

using platform::NativeBridge;
using platform::NativeValue;

namespace {
NativeValue Call(const std::string& method, std::vector<NativeValue> args = {}) {
    return NativeBridge::CallStatic(Tools::Utils::ANDROID_NATIVE_BRIDGE_CLASS, method, std::move(args));
}
}  // namespace

void PebblinToolsAndroid::InitNativeBridge(const std::string& event_object_name) {
    activity = NativeBridge::CurrentActivity();
    context = NativeBridge::ApplicationContext(activity);
    NativeValue bridge = Call("getInstance", {activity});
    // An answer of another type leaves the handle empty, so Ready stays false.
    if (auto* handle = std::get_if<platform::NativeObject>(&bridge)) nativeBridge = *handle;
    // The library learns where to send events before Init calls its own init.
    if (Ready()) Call("setEventObjectName", {event_object_name});
}

// The handles are fetched once; a repeated call reuses them but runs the native init again.
void PebblinToolsAndroid::Init(const std::string& event_object_name) {
    if (!nativeBridge) InitNativeBridge(event_object_name);
    if (Ready()) Call("init", {context});
}

void PebblinToolsAndroid::SetDebugMode(bool enabled) {
    if (Ready()) Call("setDebugMode", {enabled});
}

void PebblinToolsAndroid::SetValue(const std::string& key, const std::string& value) {
    if (Ready()) Call("setValue", {key, value});
}

std::string PebblinToolsAndroid::GetValue(const std::string& key, const std::string& default_value) {
    if (!Ready()) return default_value;
    NativeValue answer = Call("getValue", {key, default_value});
    const auto* text = std::get_if<std::string>(&answer);
    // An empty answer counts as missing, so a stored empty text cannot be told from an absent key.
    return text && !text->empty() ? *text : default_value;
}

void PebblinToolsAndroid::RemoveValue(const std::string& key) {
    if (Ready()) Call("removeValue", {key});
}

bool PebblinToolsAndroid::ContainsDataInPackage(const std::string& data) {
    if (!Ready()) return false;
    NativeValue answer = Call("containsDataInPackage", {data});
    const auto* b = std::get_if<bool>(&answer);
    // Anything but a true boolean reads as not found.
    return b && *b;
}

void PebblinToolsAndroid::RequestDeviceId() {
    if (Ready()) Call("requestDeviceId");
}

}  // namespace Pebblin
