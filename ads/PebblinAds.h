// The own ad network's client: a scene component with static state that
// forwards every operation to the platform backend and turns the native
// library's named callbacks into typed events. One live component per
// process; its object survives scene loads and receives the callbacks.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/PebblinAdsEvent.h"
#include "ads/PebblinAdsPlatform.h"
#include "platform/core/Component.h"

class PebblinAds : public platform::Component {
public:
    using Handler = std::function<void(const Pebblin::Ads::PebblinAdsEvent&)>;

    static inline bool is_initialized = false;
    static inline PebblinAds* instance = nullptr;

    // The backend, made at first use: always the Android one.
    static PebblinAdsPlatform* Backend();

    static void RegisterType();
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Handlers per event; Subscribe returns a token for Unsubscribe.
    static int Subscribe(Pebblin::Ads::eventId event, Handler handler);
    static void Unsubscribe(Pebblin::Ads::eventId event, int token);
    static size_t HandlerCount(Pebblin::Ads::eventId event);

    void InitNativeBridge();
    // A callback of the library (by event number) with its message.
    static void OnCallback(Pebblin::Ads::eventId event, const std::string& message);
    static void RequestProductionAppId(const std::string& message);

    static void Init();
    static void SetDebugMode(bool on);
    static void SetCacheIdleTimeout(int v);
    static void SetCacheFailedTimeout(int v);
    static void SetCacheHandleTimeout(int v);
    static void SetConnectionSpeedLimit(int v);
    static void SetConnectionTimeout(int v);
    static void SetSpeedTestPacketUrl(const std::string& url);
    static void SetSpeedTestPacketSize(int v);
    static void SetVastUrl(const std::string& url);
    static void SetCacheStaticLimit(int v);
    static void SetCacheVideoLimit(int v);
    static void SetCachePanelLimit(int v);
    static void SetAutoCacheStaticState(bool on);
    static void SetAutoCacheVideoState(bool on);
    static void SetAutoCachePanelState(bool on);
    static void LoadInterstitial();
    static void ShowInterstitial();
    static void LoadInterstitialVideo();
    static void ShowInterstitialVideo();
    static void InterstitialVideoDuration(int seconds);
    static void LoadRewardedVideo();
    static void ShowRewardedVideo();
    static void SetCloseableVideo(bool on);
    static void LoadPanel();
    static void ShowPanel(bool animated);
    static void HidePanel(bool animated);
    static void SetCampaignCappingState(bool on);
    static void SetCreativeCappingState(bool on);
    static void SetGameCappingState(bool on);
    static void SetCampaignInRowCappingState(bool on);
    static void SetCreativeInRowCappingState(bool on);
    static void SetGameInRowCappingState(bool on);
    static void SetCampaignMaxLoadsCappingState(bool on);
    static void SetCreativeMaxLoadsCappingState(bool on);
    static void SetGameMaxLoadsCappingState(bool on);
    static void SetCampaignsCappedByAdType(bool on);
    static void SetCreativeCappedByAdType(bool on);
    static void SetGamesCappedByAdType(bool on);
    static void SetCampaignsInRowLimit(int v);
    static void SetCreativeInRowLimit(int v);
    static void SetGameInRowLimit(int v);
    static void SetCappingPerCampaign(int v);
    static void SetCappingPerCreative(int v);
    static void SetCappingPerGame(int v);
    static void Print(const std::string& tag, const std::string& message);
    static void SetPlatformName(const std::string& name);
    static void SetInstallTrackingUrl(const std::string& url);
    static void SetSingularEnabled(bool on);
    // Nothing on Android.
    static void TrackInstall() {}
    static void initSharedData(const std::string& /*suite_name*/) {}

    // Drops the backend, the handlers and the live instance (a new launch; tests).
    static void Reset();

private:
    bool duplicate = false;   // a second client on another object
    static void Send(const std::string& method, PebblinAdsPlatform::Needs needs, std::vector<platform::NativeValue> args = {});
};
