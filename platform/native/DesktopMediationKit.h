// The mediation network's kit on the desktop: the simulated ad network
// (id 7) answers its loads and shows as scripted, and its events are turned
// into the kit's own. Like the phone kit it loads rewarded videos by itself
// once started (again after each show, and after a failed load once
// RETRY_SECONDS have passed and the game asks whether one is available),
// reports their availability, and reports a paid impression for every
// full-screen ad that opens. A banner is loaded through the network and is
// either displayed or hidden; it draws nothing on the desktop.
#pragma once

#include <optional>
#include <string>

#include "platform/native/MediationKit.h"

namespace platform {

struct SimulatedAdEvent;

class DesktopMediationKit : public MediationKit {
public:
    static constexpr int NETWORK_ID = 7;
    static constexpr double RETRY_SECONDS = 5.0;

    ~DesktopMediationKit() override;
    void setConsent(bool consent) override;
    void setMetaData(const std::string& key, const std::string& value) override;
    void init(const std::string& app_key) override;
    void validateIntegration() override;
    void loadInterstitial() override;
    bool isInterstitialReady() override;
    void showInterstitial() override;
    bool isRewardedVideoAvailable() override;
    void showRewardedVideo() override;
    void loadBanner(BannerSize size, int position) override;
    void displayBanner() override;
    void hideBanner() override;
    void onApplicationPause(bool paused) override;
    void SetListener(Listener listener) override { listener_ = std::move(listener); }

    bool BannerVisible() const { return banner_visible_; }

    // The revenue every impression reports (none: impressions without revenue).
    static void SetImpressionRevenue(std::optional<double> revenue);

private:
    void OnEvent(const SimulatedAdEvent& e);
    void OnVideoEvent(const SimulatedAdEvent& e);
    void OnBannerEvent(const SimulatedAdEvent& e);
    void Send(MediationKitEvent::Kind kind, const std::string& error = "");
    void SendAvailability(bool available);
    void SendImpression(const std::string& type);
    void LoadVideo();

    Listener listener_;
    bool initialized_ = false;
    bool video_loading_ = false;
    std::optional<double> video_retry_at_;
    bool banner_loaded_ = false;
    bool banner_visible_ = false;
    int auctions_ = 0;
};

}  // namespace platform
