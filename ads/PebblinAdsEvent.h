// One event of the own ad network's native library: its number and the
// message string the library sent with it.
#pragma once

#include <string>

namespace Pebblin::Ads {

enum class eventId : int {
    INTERSTITIAL_LOADED = 0,
    INTERSTITIAL_OPENED = 1,
    INTERSTITIAL_CLICKED = 2,
    INTERSTITIAL_CLOSED = 3,
    INTERSTITIAL_NOFILL = 4,
    INTERSTITIAL_ERROR = 5,
    INTERSTITIAL_VIDEO_LOADED = 6,
    INTERSTITIAL_VIDEO_OPENED = 7,
    INTERSTITIAL_VIDEO_CLOSED = 8,
    INTERSTITIAL_VIDEO_COMPLETED = 9,
    INTERSTITIAL_VIDEO_CLICKED = 10,
    INTERSTITIAL_VIDEO_NOFILL = 11,
    INTERSTITIAL_VIDEO_ERROR = 12,
    REWARDED_VIDEO_LOADED = 13,
    REWARDED_VIDEO_OPENED = 14,
    REWARDED_VIDEO_CLOSED = 15,
    REWARDED_VIDEO_COMPLETED = 16,
    REWARDED_VIDEO_CLICKED = 17,
    REWARDED_VIDEO_NOFILL = 18,
    REWARDED_VIDEO_ERROR = 19,
    PANEL_LOADED = 20,
    PANEL_SHOW = 21,
    PANEL_CLICK = 22,
    PANEL_NOFILL = 23,
    PANEL_ERROR = 24,
    PODUCTION_APP_ID_REQUEST = 25,
};

// Events that reach handlers: every id but the production app id request.
constexpr int EVENT_COUNT = 25;

class PebblinAdsEvent {
public:
    eventId id;
    std::string data;
    PebblinAdsEvent(eventId event_id, std::string event_data) : id(event_id), data(std::move(event_data)) {}
};

// The bridge's names: the class, the object meant to carry the client, and
// the callback method the library calls for each event (by event number).
struct Utils {
    static constexpr const char* PEBBLIN_ADS_OBJECT_NAME = "Pebblin";
    static constexpr const char* ANDROID_NATIVE_BRIDGE_CLASS = "com.pebblin.host.HostBridge";
    static constexpr const char* METHOD_NAME_EVENT[EVENT_COUNT] = {
        "OnInterstitialLoadedCallback",        "OnInterstitialOpenedCallback",        "OnInterstitialClickedCallback",
        "OnInterstitialClosedCallback",        "OnInterstitialNoFillCallback",        "OnInterstitialErrorCallback",
        "OnInterstitialVideoLoadedCallback",   "OnInterstitialVideoOpenedCallback",   "OnInterstitialVideoClosedCallback",
        "OnInterstitialVideoCompletedCallback", "OnInterstitialVideoClickedCallback", "OnInterstitialVideoNoFillCallback",
        "OnInterstitialVideoErrorCallback",    "OnRewardedVideoLoadedCallback",       "OnRewardedVideoOpenedCallback",
        "OnRewardedVideoClosedCallback",       "OnRewardedVideoCompletedCallback",    "OnRewardedVideoClickedCallback",
        "OnRewardedVideoNoFillCallback",       "OnRewardedVideoErrorCallback",        "OnPanelLoadedCallback",
        "OnPanelShowCallback",                 "OnPanelClickCallback",                "OnPanelNoFillCallback",
        "OnPanelErrorCallback"};
    static constexpr const char* METHOD_NAME_PRODUCTION_APP_ID_REQUEST = "RequestProductionAppId";
};

}  // namespace Pebblin::Ads
