// The children's ad network's kit on the desktop: the simulated ad network
// (id 4) answers its loads and shows as scripted, and its events are turned
// into the kit's own. The kit has no show-failed event: a show with nothing
// ready simply never opens.
#pragma once

#include "platform/native/KidozKit.h"

namespace platform {

struct SimulatedAdEvent;

class DesktopKidozKit : public KidozKit {
public:
    static constexpr int NETWORK_ID = 4;

    ~DesktopKidozKit() override;
    void init(const std::string& publisher_id, const std::string& security_token) override;
    void loadInterstitialAd(bool auto_show) override;
    void loadRewardedAd(bool auto_show) override;
    void showInterstitial() override;
    void showRewarded() override;
    void SetListener(Listener listener) override { listener_ = std::move(listener); }

private:
    void OnEvent(const SimulatedAdEvent& e);
    void Send(const std::string& event, const std::string& argument = "");
    Listener listener_;
    bool initialized_ = false;
};

}  // namespace platform
