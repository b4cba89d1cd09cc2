/*
 * Carries the game's calls to the native tools library and hands the library's events back to one
 * subscriber. The first component to wake builds the bridge, registers its object's name as the
 * receiver and starts the library. The static calls go through that shared bridge; before it
 * exists they do nothing or return their fallback. Stored keys and values are enciphered on the
 * way out, and answers deciphered on the way back. Events arrive as JSON text, are parsed and end
 * in TryInvokeEvent.
 */
#include "services/PebblinTools.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"
#include "platform/native/NativeBridge.h"
#include "services/AES.h"
#include "services/PebblinToolsAndroid.h"
#include "services/SDKDebug.h"
#include "services/ToolsUtils.h"

namespace Pebblin {

using Cryptography::AES;
using Cryptography::CipherError;
using Utils::Debug::SDKDebug;
using Utils::Debug::ServiceName;

namespace {
// Kept apart from the object, so that OnDestroy and Reset remove the receiver under the very name
// that Awake registered.
std::string receiver;   // the object name the native side sends events to

platform::NativeBridge::MethodTable Methods() {
    return {{PebblinTools::METHOD_ON_RECEIVE_NATIVE_EVENT, [](const std::string& m) { PebblinTools::OnReceiveNativeEvent(m); }}};
}
}  // namespace

void PebblinTools::RegisterType() { platform::TypeBuilder<PebblinTools>("PebblinTools"); }

void PebblinTools::Awake() {
    if (instance && instance != this) {
        // Destroyed at its start: removing an object from inside its own
        // set-up would free it under the engine's feet.
        duplicate = instance->game_object != game_object;
        return;
    }
    pebblinTools = std::make_unique<PebblinToolsAndroid>();
    instance = this;
    receiver = game_object->name;
    // Registered before Init, so an event sent while the library starts already finds its
    // receiver.
    platform::NativeBridge::AddReceiver(receiver, Methods());
    try {
        Init();
    } catch (const platform::NativeError& e) {
        platform::Log::Error(std::string("PebblinTools: the native library did not start: ") + e.what());
    }
    // Reached after a failed start too: the error is logged and the component stays.
    platform::Engine::DontDestroyOnLoad(game_object);
}

void PebblinTools::Start() {
    if (duplicate) platform::Engine::Destroy(game_object);
    // Also stops a second component on the same object. That one is not marked duplicate, because
    // destroying the shared object would take the live component with it.
    if (instance != this) return;
    SDKDebug::InitDebugService(ServiceName::PebblinTools);
    if (SDKDebug::IsServiceInTestMode(ServiceName::PebblinTools)) SetDebugMode(true);
}

void PebblinTools::OnDestroy() {
    // The removal of a duplicate ends here and leaves the live component's instance and receiver
    // in place.
    if (instance != this) return;
    instance = nullptr;
    platform::NativeBridge::RemoveReceiver(receiver, Methods());
}

void PebblinTools::Init() {
    if (isInitialized || !pebblinTools) return;
    pebblinTools->Init(game_object->name);
    // Set only after the call has returned: if it throws, the flag stays false and a later Init
    // tries again.
    isInitialized = true;
}

void PebblinTools::SetDebugMode(bool enabled) {
    if (pebblinTools) pebblinTools->SetDebugMode(enabled);
}

void PebblinTools::SetValue(const std::string& key, const std::string& value) {
    if (!pebblinTools) return;
    try {
        pebblinTools->SetValue(AES::Encrypt(key), AES::Encrypt(value));
    } catch (const CipherError& e) {
        platform::Log::Error(std::string("PebblinTools.SetValue: ") + e.what());
    }
}

std::string PebblinTools::GetValue(const std::string& key, const std::string& default_value) {
    if (!pebblinTools) return default_value;
    try {
        // The key is looked up in its enciphered form, as SetValue stored it, so this relies on
        // AES::Encrypt giving the same text for the same key.
        const std::string answer = pebblinTools->GetValue(AES::Encrypt(key), default_value);
        // The default comes back as it was given, in plain text: it is never
        // deciphered, however it may look.
        if (answer == default_value || answer.empty()) return default_value;
        return AES::Decrypt(answer);
    } catch (const CipherError&) {
        // The default came back in plain text, or the value is not ours.
        return default_value;
    }
}

void PebblinTools::RemoveValue(const std::string& key) {
    if (!pebblinTools) return;
    try {
        pebblinTools->RemoveValue(AES::Encrypt(key));
    } catch (const CipherError& e) {
        platform::Log::Error(std::string("PebblinTools.RemoveValue: ") + e.what());
    }
}

bool PebblinTools::ContainsDataInPackage(const std::string& data) {
    return pebblinTools && pebblinTools->ContainsDataInPackage(data);
}

void PebblinTools::RequestDeviceId() {
    if (pebblinTools) pebblinTools->RequestDeviceId();
}

void PebblinTools::OnReceiveNativeEvent(const std::string& key_value_pair) {
    if (key_value_pair.empty()) return;
    Tools::PebblinToolsEventData data = Tools::Utils::ParseEventJson(key_value_pair);
    if (data.key.empty()) return;
    // A value that was sent but is empty passes this check. Other keys without a value go on and
    // end in the warning of TryInvokeEvent.
    if (!data.has_value && data.key == EVENT_ON_RECEIVED_DEVICE_APP_SET_ID) {
        // The subscriber takes the id: without one there is nothing to hand it.
        platform::Log::Info(data.key + "\n");
        platform::Log::Error("Failed invoking '" + data.key + "' event. Too few event arguments provided.");
        return;
    }
    TryInvokeEvent(data.key, data.value);
}

void PebblinTools::TryInvokeEvent(const std::string& event_key, const std::string& event_value) {
    platform::Log::Info(event_key + "\n" + event_value);
    if (event_key == EVENT_ON_RECEIVED_DEVICE_APP_SET_ID) {
        // Without a subscriber the id is dropped after the log line above; it is not kept for one
        // that is set later.
        if (onReceivedDeviceAppSetId) onReceivedDeviceAppSetId(event_value);
        return;
    }
    platform::Log::Warning("Event not registered. Received Key = " + event_key + ", Values = " + event_value + ".");
}

void PebblinTools::Reset() {
    // Must come before the name is cleared. An empty name means that no component has registered
    // since the last Reset.
    if (!receiver.empty()) platform::NativeBridge::RemoveReceiver(receiver, Methods());
    receiver.clear();
    pebblinTools.reset();
    isInitialized = false;
    instance = nullptr;
    onReceivedDeviceAppSetId = nullptr;
}

}  // namespace Pebblin
