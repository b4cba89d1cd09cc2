/*
 * Reaches the Java bridge class through static calls. InitNativeBridge fetches the activity,
 * context and bridge handles and tells the library which object and method names to call back;
 * Send then checks those handles on each call and adds the ones the method takes. A call whose
 * handles are missing is dropped silently, not queued.
 */
#include "ads/PebblinAdsAndroid.h"

#include "ads/PebblinAdsEvent.h"
#include "platform/native/NativeBridge.h"

using Pebblin::Ads::Utils;
using platform::NativeBridge;
using platform::NativeValue;

namespace {
// Builds the object name followed by a run of callback names: first 6 and count 7 give entries 6
// to 12. The run must stay within the table's 25 entries, as 20 plus 5 just does.
std::vector<NativeValue> Names(const std::string& object_name, int first, int count) {
    std::vector<NativeValue> args{object_name};
    for (int i = first; i < first + count; ++i) args.emplace_back(std::string(Utils::METHOD_NAME_EVENT[i]));
    return args;
}
}  // namespace

void PebblinAdsAndroid::InitNativeBridge(const std::string& object_name) {
    activity = NativeBridge::CurrentActivity();
    context = NativeBridge::ApplicationContext(activity);
    NativeValue bridge = NativeBridge::CallStatic(Utils::ANDROID_NATIVE_BRIDGE_CLASS, "getInstance", {activity});
    // A result that is not an object leaves the handle as it was.
    if (auto* handle = std::get_if<platform::NativeObject>(&bridge)) nativeBridge = *handle;
    if (!nativeBridge || !activity) return;
    // The library's callbacks, by event number: static interstitials 0-5,
    // video interstitials 6-12, rewarded videos 13-19, panels 20-24.
    NativeBridge::CallStatic(Utils::ANDROID_NATIVE_BRIDGE_CLASS, "setStaticEvents", Names(object_name, 0, 6));
    NativeBridge::CallStatic(Utils::ANDROID_NATIVE_BRIDGE_CLASS, "setVideoInterstitialEvents", Names(object_name, 6, 7));
    NativeBridge::CallStatic(Utils::ANDROID_NATIVE_BRIDGE_CLASS, "setVideoEvents", Names(object_name, 13, 7));
    NativeBridge::CallStatic(Utils::ANDROID_NATIVE_BRIDGE_CLASS, "setPanelEvents", Names(object_name, 20, 5));
    NativeBridge::CallStatic(Utils::ANDROID_NATIVE_BRIDGE_CLASS, "setProductionAppIdRequest",
                             {object_name, std::string(Utils::METHOD_NAME_PRODUCTION_APP_ID_REQUEST)});
}

void PebblinAdsAndroid::Send(const std::string& method, Needs needs, std::vector<NativeValue> args) {
    if (!nativeBridge) return;
    switch (needs) {
        case BRIDGE:
            break;
        // The activity is only a condition here and is not passed on.
        case ACTIVITY:
            if (!activity) return;
            break;
        case CONTEXT:
            if (!context) return;
            args.insert(args.begin(), context);
            break;
        case ACTIVITY_CONTEXT:
            if (!activity || !context) return;
            // Inserted as a pair to keep the order activity, context, then the caller's arguments.
            args.insert(args.begin(), {activity, context});
            break;
    }
    NativeBridge::CallStatic(Utils::ANDROID_NATIVE_BRIDGE_CLASS, method, std::move(args));
}
