// The desktop's "com.pebblin.host.HostBridge": the own ad network's native
// library as the game's bridge reaches it. It keeps the callback names the
// game registers and answers with them, by name, to the registered object.
// With a catalogue address (the setting "house_ads_url") the library is the
// real one: house ads from the publisher's server (DesktopHouseAds).
// Without one it loads and shows through the simulated ad kit (network 17),
// so tests and testers script its outcomes the way they do the other kits'.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/native/NativeBridge.h"

namespace platform {

class DesktopHouseAds;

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
    // The house ads' catalogue; empty: the simulated kit serves. Read at "init".
    std::string catalog_url;

    // Registers a new host under CLASS_NAME, with the catalogue address of
    // the settings, and returns it.
    static std::shared_ptr<PebblinHostBridge> Install();
    // The installed host's library, one frame on (real seconds).
    static void Update(double dt);
    // The house-ad library once "init" started it; null on the simulated kit.
    DesktopHouseAds* HouseAds() const { return house_ads.get(); }

private:
    void StartHouseAds();
    void ListenToSimulatedKit();
    void Answer(const std::string& type, const std::string& event, const std::string& message);
    std::string object_name;
    std::string app_id_object, app_id_method;
    // ad type -> event ("loaded", "opened", ...) -> callback name
    std::map<std::string, std::map<std::string, std::string>> callbacks;
    NativeObject instance;
    std::map<std::string, NativeValue> setting_values;
    std::unique_ptr<DesktopHouseAds> house_ads;
};

}  // namespace platform
