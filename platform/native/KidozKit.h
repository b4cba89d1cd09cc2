// The children's ad network's kit as the game calls it. Events come back on
// the main thread as (event name, argument), named as the kit names them:
// "interstitialOpen", "interstitialClose", "interstitialReady",
// "interstitialOnLoadFail", "interstitialOnNoOffers", "onRewardedDone",
// "onRewardedVideoStarted", "rewardedOpen", "rewardedClose",
// "rewardedReady", "rewardedOnLoadFail", "rewardedOnNoOffers".
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace platform {

class KidozKit {
public:
    using Listener = std::function<void(const std::string& event, const std::string& argument)>;

    virtual ~KidozKit() = default;
    virtual void init(const std::string& publisher_id, const std::string& security_token) = 0;
    virtual void loadInterstitialAd(bool auto_show) = 0;
    virtual void loadRewardedAd(bool auto_show) = 0;
    virtual void showInterstitial() = 0;
    virtual void showRewarded() = 0;
    virtual void SetListener(Listener listener) = 0;

    // The kit of this machine (the desktop stand-in unless one was set).
    static std::unique_ptr<KidozKit> Create();
    using Maker = std::function<std::unique_ptr<KidozKit>()>;
    static void SetMaker(Maker maker);

    // The token as it may be printed: a fixed mask that reveals nothing of it.
    static std::string MaskToken(const std::string& token);
};

}  // namespace platform
