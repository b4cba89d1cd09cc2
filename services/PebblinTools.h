// The game-side end of the publisher's native tools library: starts it,
// switches its debug mode, offers an enciphered key-value store kept by the
// native side, asks for the device's app-set id and receives the native
// side's events. One live component per process.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "services/IPebblinToolsNativeBridge.h"

namespace Pebblin {

class PebblinTools : public platform::Component {
public:
    static constexpr const char* EVENT_ON_RECEIVED_DEVICE_APP_SET_ID = "receivedDeviceAppSetId";
    // The one message the native side sends to the component's object.
    static constexpr const char* METHOD_ON_RECEIVE_NATIVE_EVENT = "OnReceiveNativeEvent";

    static inline std::unique_ptr<IPebblinToolsNativeBridge> pebblinTools;
    static inline bool isInitialized = false;
    static inline PebblinTools* instance = nullptr;
    static inline std::function<void(const std::string&)> onReceivedDeviceAppSetId;

    static void RegisterType();
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Init();
    static void SetDebugMode(bool enabled);
    // Key and value cross the bridge enciphered only.
    static void SetValue(const std::string& key, const std::string& value);
    static std::string GetValue(const std::string& key, const std::string& default_value);
    static void RemoveValue(const std::string& key);
    static bool ContainsDataInPackage(const std::string& data);
    static void RequestDeviceId();

    static void OnReceiveNativeEvent(const std::string& key_value_pair);
    static void TryInvokeEvent(const std::string& event_key, const std::string& event_value);

    static void Reset();

private:
    bool duplicate = false;   // a second component on another object
};

}  // namespace Pebblin
