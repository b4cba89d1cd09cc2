// The mediation network's service: picks the app key for the player's age
// group, tells the kit and its mediated networks whether the audience is
// child-directed and whether it consented, loads and shows interstitials,
// rewarded videos and banners for the orchestrator, maps the kit's events
// onto the service's units and show state, and passes every paid
// impression to the attribution kit. A rewarded video's reward may arrive
// after its close: the show ends once it has, or after a few frames.
#pragma once

#include <memory>
#include <string>

#include "ads/AdService.h"

namespace platform {
class MediationKit;
struct MediationKitEvent;
struct MediationImpression;
}  // namespace platform

namespace Pebblin {

class IronSourceWrapper : public AdService {
public:
    static constexpr const char* AD_REVENUE_UNIT = "USD";
    static constexpr int WAIT_ITERATION_LIMIT = 3;
    // The child-directed flag of the engine maker's network adapter.
    static constexpr const char* ENGINE_ADS_CHILD_DIRECTED_KEY = "EngineAds_coppa";

    std::string APP_KEY;
    bool completed = false;
    bool wait_for_reward = false;
    int iteration_count = 0;

    IronSourceWrapper();
    ~IronSourceWrapper() override;

    void SetData(const AppConfigAdNetwork& data) override;
    void OnAppPause(bool paused) override;
    void Init() override;
    bool LoadAd(AdData* ad, const AdPreferences* ad_load_preferences) override;
    bool ShowAd(AdData* ad) override;
    void HideBannerAd() override;
    void Update(double dt) override;
    void UpdateConversionValue() {}

    void OnKitEvent(const platform::MediationKitEvent& event);

    static void Register();

private:
    bool LoadBanner(AdData* ad, const AdPreferences* preferences);
    void ReportAdRevenue(const platform::MediationImpression& impression);
    std::unique_ptr<platform::MediationKit> kit;
};

}  // namespace Pebblin
