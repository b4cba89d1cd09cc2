// The mediation network's kit (its agent object) as the game calls it.
// Events come back on the main thread through one listener, each with the
// values the kit passes: an availability flag, an error text, or the data
// of a paid impression.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {

struct MediationImpression {
    std::optional<double> revenue;   // none: the impression carries no revenue
    std::string instance_id;
    std::string instance_name;
    std::string auction_id;
    std::string ad_network;
    std::string placement;
    std::string ad_unit;
};

struct MediationKitEvent {
    enum Kind {
        INTERSTITIAL_READY,
        INTERSTITIAL_LOAD_FAILED,
        INTERSTITIAL_OPENED,
        INTERSTITIAL_SHOW_SUCCEEDED,
        INTERSTITIAL_SHOW_FAILED,
        INTERSTITIAL_CLICKED,
        INTERSTITIAL_CLOSED,
        VIDEO_OPENED,
        VIDEO_CLOSED,
        VIDEO_AVAILABILITY_CHANGED,
        VIDEO_STARTED,
        VIDEO_ENDED,
        VIDEO_CLICKED,
        VIDEO_REWARDED,
        VIDEO_SHOW_FAILED,
        BANNER_LOADED,
        BANNER_LOAD_FAILED,
        BANNER_CLICKED,
        BANNER_SCREEN_PRESENTED,
        BANNER_SCREEN_DISMISSED,
        BANNER_LEFT_APPLICATION,
        IMPRESSION_SUCCESS,
    };
    Kind kind = INTERSTITIAL_READY;
    bool available = false;          // VIDEO_AVAILABILITY_CHANGED
    std::string error;               // the failed events
    MediationImpression impression;  // IMPRESSION_SUCCESS
};

const char* MediationKitEventName(MediationKitEvent::Kind kind);

class MediationKit {
public:
    // The kit's banner sizes and positions.
    enum class BannerSize { BANNER, LARGE, SMART };
    static constexpr int BANNER_POSITION_TOP = 1;
    static constexpr int BANNER_POSITION_BOTTOM = 2;

    using Listener = std::function<void(const MediationKitEvent&)>;

    virtual ~MediationKit() = default;
    virtual void setConsent(bool consent) = 0;
    virtual void setMetaData(const std::string& key, const std::string& value) = 0;
    // Raises an error when the kit cannot start.
    virtual void init(const std::string& app_key) = 0;
    virtual void validateIntegration() = 0;
    virtual void loadInterstitial() = 0;
    virtual bool isInterstitialReady() = 0;
    virtual void showInterstitial() = 0;
    // The kit loads rewarded videos by itself once started and reports
    // their availability.
    virtual bool isRewardedVideoAvailable() = 0;
    virtual void showRewardedVideo() = 0;
    virtual void loadBanner(BannerSize size, int position) = 0;
    virtual void displayBanner() = 0;
    virtual void hideBanner() = 0;
    virtual void onApplicationPause(bool paused) = 0;
    virtual void SetListener(Listener listener) = 0;

    // The kit of this machine (the desktop stand-in unless one was set).
    static std::unique_ptr<MediationKit> Create();
    using Maker = std::function<std::unique_ptr<MediationKit>()>;
    static void SetMaker(Maker maker);
};

}  // namespace platform
