/*
 * Answers the game's native calls, which reach CallStatic as a method name and boxed arguments.
 * The register calls fill a table of callback names, "init" picks the backend by whether
 * catalog_url is empty, and loads and shows then go to DesktopHouseAds or SimulatedAdNetwork. Both
 * backends report through Answer, which turns an ad type and event into the registered callback
 * name and sends it over the bridge. A method name that nothing else takes is stored as a setting.
 */
#include "platform/native/PebblinHostBridge.h"

#include "platform/core/Settings.h"
#include "platform/native/DesktopHouseAds.h"
#include "platform/native/SimulatedAdNetwork.h"

namespace platform {

namespace {
// The events each registration names, in the order of its arguments.
struct Registration {
    const char* method;
    const char* type;
    std::vector<const char*> events;
};
// Argument 0 is the receiving object, so the event at index i is argument i + 1: in
// "setPanelEvents", argument 4 names the callback for "no_fill".
const Registration REGISTRATIONS[] = {
    {"setStaticEvents", "interstitial", {"loaded", "opened", "clicked", "closed", "no_fill", "error"}},
    {"setVideoInterstitialEvents", "interstitial_video", {"loaded", "opened", "closed", "completed", "clicked", "no_fill", "error"}},
    {"setVideoEvents", "video", {"loaded", "opened", "closed", "completed", "clicked", "no_fill", "error"}},
    {"setPanelEvents", "panel", {"loaded", "show", "click", "no_fill", "error"}},
};

struct AdCall {
    const char* method;
    const char* type;
    bool show;
};
const AdCall AD_CALLS[] = {{"loadInterstitial", "interstitial", false},         {"showInterstitial", "interstitial", true},
                           {"loadInterstitialVideo", "interstitial_video", false}, {"showInterstitialVideo", "interstitial_video", true},
                           {"loadRewardedVideo", "video", false},               {"showRewardedVideo", "video", true},
                           {"loadPanel", "panel", false},                       {"showPanel", "panel", true}};

std::string Text(const std::vector<NativeValue>& args, size_t i) {
    // A missing argument gives empty text, while a null one gives "null".
    return i < args.size() ? NativeValueText(args[i]) : std::string();
}

bool Flag(const std::vector<NativeValue>& args, size_t i) {
    // Only a boxed boolean counts: a missing argument or an integer 1 reads as false.
    return i < args.size() && std::holds_alternative<bool>(args[i]) && std::get<bool>(args[i]);
}

std::weak_ptr<PebblinHostBridge>& Installed() {
    // Weak, so this doesn't keep the host alive; once its owners let go, Update does nothing.
    static std::weak_ptr<PebblinHostBridge> host;
    return host;
}
}  // namespace

std::shared_ptr<PebblinHostBridge> PebblinHostBridge::Install() {
    auto host = std::make_shared<PebblinHostBridge>();
    host->catalog_url = Settings::GetString("house_ads_url");
    NativeBridge::RegisterClass(CLASS_NAME, host);
    Installed() = host;
    return host;
}

void PebblinHostBridge::Update(double dt) {
    if (auto host = Installed().lock(); host && host->house_ads) host->house_ads->Update(dt);
}

void PebblinHostBridge::Answer(const std::string& type, const std::string& event, const std::string& message) {
    auto t = callbacks.find(type);
    // An event without a registration is dropped quietly. "panel" has no "closed" entry, for one,
    // so a CLOSED for it sends nothing.
    if (t == callbacks.end()) return;
    auto e = t->second.find(event);
    if (e == t->second.end() || object_name.empty()) return;
    NativeBridge::SendMessage(object_name, e->second, message);
}

PebblinHostBridge::~PebblinHostBridge() {
    // Without house ads, "init" has set a listener that captured this pointer, so it has to go
    // before the host does.
    if (initialized && !house_ads) SimulatedAdNetwork::RemoveListener(NETWORK_ID);
}

void PebblinHostBridge::StartHouseAds() {
    house_ads = std::make_unique<DesktopHouseAds>(
        catalog_url, [this](const std::string& type, const std::string& event, const std::string& message) { Answer(type, event, message); });
    // Settings made before "init" were only stored, so they are replayed here, in name order
    // rather than call order.
    for (const auto& [name, value] : setting_values) house_ads->Configure(name, value);
}

void PebblinHostBridge::ListenToSimulatedKit() {
    SimulatedAdNetwork::SetListener(NETWORK_ID, [this](const SimulatedAdEvent& e) {
        switch (e.kind) {
            case SimulatedAdEvent::LOADED: Answer(e.type, "loaded", ""); break;
            // The text must match "No Fill" exactly; other errors go to the "error" callback. Both
            // carry the text as their message.
            case SimulatedAdEvent::LOAD_FAILED: Answer(e.type, e.error == "No Fill" ? "no_fill" : "error", e.error); break;
            case SimulatedAdEvent::OPENED: Answer(e.type, e.type == "panel" ? "show" : "opened", ""); break;
            case SimulatedAdEvent::CLICKED: Answer(e.type, e.type == "panel" ? "click" : "clicked", ""); break;
            case SimulatedAdEvent::REWARDED: Answer(e.type, "completed", ""); break;
            case SimulatedAdEvent::CLOSED: Answer(e.type, "closed", ""); break;
            case SimulatedAdEvent::SHOW_FAILED: Answer(e.type, "error", e.error); break;
        }
    });
}

NativeValue PebblinHostBridge::CallStatic(const std::string& method, const std::vector<NativeValue>& args) {
    // Comes first, so a method listed here fails before it changes any state.
    if (auto f = failing_methods.find(method); f != failing_methods.end()) throw NativeError(f->second);
    if (method == "getInstance") {
        if (!get_instance_error.empty()) throw NativeError(get_instance_error);
        if (!instance) instance = NativeBridge::MakeObject(CLASS_NAME);
        return instance;
    }
    for (const auto& r : REGISTRATIONS) {
        if (method != r.method) continue;
        // One object name serves the whole table: the latest registration decides where the
        // answers of every ad type go.
        object_name = Text(args, 0);
        for (size_t i = 0; i < r.events.size(); ++i) callbacks[r.type][r.events[i]] = Text(args, i + 1);
        return {};
    }
    if (method == "setProductionAppIdRequest") {
        // Has to be set before "init", which posts the request only if an object is named by then.
        app_id_object = Text(args, 0);
        app_id_method = Text(args, 1);
        return {};
    }
    if (method == "setProductionAppId") {
        production_app_id = Text(args, 0);
        return {};
    }
    if (method == "init") {
        initialized = true;
        // A repeated "init" sets the simulated listener again but keeps a house-ad library that
        // already runs.
        if (catalog_url.empty())
            ListenToSimulatedKit();
        else if (!house_ads)
            StartHouseAds();
        // The library asks the game for its production app id once it runs.
        if (!app_id_object.empty()) NativeBridge::SendMessage(app_id_object, app_id_method, "");
        return {};
    }
    // On the simulated kit "hidePanel" falls through and is stored like a setting.
    if (house_ads && method == "hidePanel") {
        house_ads->HidePanel(Flag(args, 2));
        return {};
    }
    for (const auto& c : AD_CALLS) {
        if (method != c.method) continue;
        // A load or show before "init" is ignored, with neither an answer nor an error.
        if (!initialized) return {};
        if (house_ads) {
            if (!c.show)
                house_ads->Load(c.type);
            else if (std::string(c.type) == "panel")
                house_ads->ShowPanel(Flag(args, 2));
            else
                house_ads->Show(c.type);
            return {};
        }
        // Ready ads are kept by network, type and key, so Show must pass the same key as Load.
        if (c.show)
            SimulatedAdNetwork::Show(NETWORK_ID, c.type, "", "Pebblin Ads");
        else
            SimulatedAdNetwork::Load(NETWORK_ID, c.type, "");
        return {};
    }
    // Only the last argument is kept: a call with (5, true) stores "true" here and the boolean
    // itself in setting_values, whose type the house ads need when it is replayed.
    settings[method] = args.empty() ? std::string() : NativeValueText(args.back());
    setting_values[method] = args.empty() ? NativeValue() : args.back();
    if (house_ads) house_ads->Configure(method, setting_values[method]);
    return {};
}

}  // namespace platform
