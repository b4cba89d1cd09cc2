#include "platform/native/PebblinHostBridge.h"

#include "platform/native/SimulatedAdNetwork.h"

namespace platform {

namespace {
// The events each registration names, in the order of its arguments.
struct Registration {
    const char* method;
    const char* type;
    std::vector<const char*> events;
};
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
    return i < args.size() ? NativeValueText(args[i]) : std::string();
}
}  // namespace

std::shared_ptr<PebblinHostBridge> PebblinHostBridge::Install() {
    auto host = std::make_shared<PebblinHostBridge>();
    NativeBridge::RegisterClass(CLASS_NAME, host);
    return host;
}

void PebblinHostBridge::Answer(const std::string& type, const std::string& event, const std::string& message) {
    auto t = callbacks.find(type);
    if (t == callbacks.end()) return;
    auto e = t->second.find(event);
    if (e == t->second.end() || object_name.empty()) return;
    NativeBridge::SendMessage(object_name, e->second, message);
}

PebblinHostBridge::~PebblinHostBridge() {
    if (initialized) SimulatedAdNetwork::RemoveListener(NETWORK_ID);
}

NativeValue PebblinHostBridge::CallStatic(const std::string& method, const std::vector<NativeValue>& args) {
    if (auto f = failing_methods.find(method); f != failing_methods.end()) throw NativeError(f->second);
    if (method == "getInstance") {
        if (!get_instance_error.empty()) throw NativeError(get_instance_error);
        if (!instance) instance = NativeBridge::MakeObject(CLASS_NAME);
        return instance;
    }
    for (const auto& r : REGISTRATIONS) {
        if (method != r.method) continue;
        object_name = Text(args, 0);
        for (size_t i = 0; i < r.events.size(); ++i) callbacks[r.type][r.events[i]] = Text(args, i + 1);
        return {};
    }
    if (method == "setProductionAppIdRequest") {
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
        SimulatedAdNetwork::SetListener(NETWORK_ID, [this](const SimulatedAdEvent& e) {
            switch (e.kind) {
                case SimulatedAdEvent::LOADED: Answer(e.type, "loaded", ""); break;
                case SimulatedAdEvent::LOAD_FAILED:
                    Answer(e.type, e.error == "No Fill" ? "no_fill" : "error", e.error);
                    break;
                case SimulatedAdEvent::OPENED: Answer(e.type, e.type == "panel" ? "show" : "opened", ""); break;
                case SimulatedAdEvent::CLICKED: Answer(e.type, e.type == "panel" ? "click" : "clicked", ""); break;
                case SimulatedAdEvent::REWARDED: Answer(e.type, "completed", ""); break;
                case SimulatedAdEvent::CLOSED: Answer(e.type, "closed", ""); break;
                case SimulatedAdEvent::SHOW_FAILED: Answer(e.type, "error", e.error); break;
            }
        });
        // The library asks the game for its production app id once it runs.
        if (!app_id_object.empty()) NativeBridge::SendMessage(app_id_object, app_id_method, "");
        return {};
    }
    for (const auto& c : AD_CALLS) {
        if (method != c.method) continue;
        if (!initialized) return {};
        if (c.show)
            SimulatedAdNetwork::Show(NETWORK_ID, c.type, "", "Pebblin Ads");
        else
            SimulatedAdNetwork::Load(NETWORK_ID, c.type, "");
        return {};
    }
    settings[method] = args.empty() ? std::string() : NativeValueText(args.back());
    return {};
}

}  // namespace platform
