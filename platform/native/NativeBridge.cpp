/*
 * Routes calls by name in both directions through one static BridgeState. Outgoing calls are
 * recorded and handed to the registered NativeClass. Incoming messages are posted to
 * MainThreadQueue and look up their handler only when drained, so receivers may come and go in
 * between. The state has no lock, and SendMessage touches it only inside the posted message.
 */
#include "platform/native/NativeBridge.h"

#include "platform/core/Log.h"
#include "platform/native/CallRecorder.h"
#include "platform/native/MainThreadQueue.h"

namespace platform {

namespace {
struct BridgeState {
    std::map<std::string, std::shared_ptr<NativeClass>> classes;
    std::map<std::string, NativeBridge::MethodTable> receivers;
    bool activity_available = true;
    // Starts at 1 because an id of 0 means no object.
    int next_object = 1;
    NativeObject activity;
    NativeObject context;
};

BridgeState& B() {
    static BridgeState b;
    return b;
}
}  // namespace

void NativeBridge::RegisterClass(const std::string& class_name, std::shared_ptr<NativeClass> native_class) {
    B().classes[class_name] = std::move(native_class);
}

void NativeBridge::UnregisterClass(const std::string& class_name) { B().classes.erase(class_name); }
bool NativeBridge::HasClass(const std::string& class_name) { return B().classes.contains(class_name); }

NativeValue NativeBridge::CallStatic(const std::string& class_name, const std::string& method, std::vector<NativeValue> args) {
    std::vector<std::string> texts;
    texts.reserve(args.size());
    for (const auto& a : args) texts.push_back(NativeValueText(a));
    // Recorded before the lookup, so a call to a class that isn't registered still leaves its
    // entry.
    CallRecorder::Record(class_name, method, std::move(texts));
    auto it = B().classes.find(class_name);
    if (it == B().classes.end() || !it->second) throw NativeError("java.lang.ClassNotFoundException: " + class_name);
    // A copy: the call may unregister the class.
    std::shared_ptr<NativeClass> native_class = it->second;
    return native_class->CallStatic(method, args);
}

NativeObject NativeBridge::CurrentActivity() {
    auto& b = B();
    if (!b.activity_available) return {};
    // Made once and kept: switching the activity off and on again gives back the same handle.
    if (!b.activity) b.activity = MakeObject("activity");
    return b.activity;
}

NativeObject NativeBridge::ApplicationContext(const NativeObject& activity) {
    auto& b = B();
    // Compares id and kind, so only the handle that CurrentActivity gave out gets a context.
    if (!activity || activity != b.activity) return {};
    if (!b.context) b.context = MakeObject("context");
    return b.context;
}

void NativeBridge::SetActivityAvailable(bool available) { B().activity_available = available; }

NativeObject NativeBridge::MakeObject(const std::string& kind) { return {B().next_object++, kind}; }

void NativeBridge::AddReceiver(const std::string& object_name, MethodTable methods) {
    auto& table = B().receivers[object_name];
    // Merges by name: a method already in the table is replaced, the others stay.
    for (auto& [name, handler] : methods) table[name] = std::move(handler);
}

void NativeBridge::RemoveReceiver(const std::string& object_name, const MethodTable& methods) {
    auto& receivers = B().receivers;
    auto it = receivers.find(object_name);
    if (it == receivers.end()) return;
    for (const auto& m : methods) it->second.erase(m.first);
    // An object left without methods loses its entry, so a later message to it is logged as having
    // no object.
    if (it->second.empty()) receivers.erase(it);
}

void NativeBridge::SendMessage(const std::string& object_name, const std::string& method, const std::string& message) {
    MainThreadQueue::Post([object_name, method, message] {
        auto& receivers = B().receivers;
        auto r = receivers.find(object_name);
        if (r == receivers.end()) {
            Log::Warning("NativeBridge: no object " + object_name + " to receive " + method);
            return;
        }
        auto m = r->second.find(method);
        if (m == r->second.end() || !m->second) {
            Log::Warning("NativeBridge: " + object_name + " has no method " + method);
            return;
        }
        // A copy: the handler may remove its own entry, which would destroy the function while it
        // runs.
        Handler handler = m->second;
        handler(message);
    });
}

void NativeBridge::Reset() { B() = BridgeState{}; }

}  // namespace platform
