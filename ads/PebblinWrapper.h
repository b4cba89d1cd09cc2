// The service of the publisher's own ad network (id 17): configures the
// native library from the remote configuration, loads and shows for the
// orchestrator, and maps the library's events onto units and show state.
#pragma once

#include <string>
#include <vector>

#include "ads/AdService.h"

namespace Pebblin {

namespace Ads {
class PebblinAdsEvent;
}

class PebblinWrapper : public AdService {
public:
    static inline std::string shared_data_name = "group.com.fernbrook.shared";

    // Whether the current show counts as watched.
    bool completed = false;

    PebblinWrapper();
    ~PebblinWrapper() override;

    // Raises an error without a live client or when the bridge fails.
    void Init() override;
    bool LoadAd(AdData* ad, const AdPreferences* ad_load_preferences) override;
    bool ShowAd(AdData* ad) override;
    void HidePanelAd(bool show_animation) override;
    void Update(double dt) override { AdService::Update(dt); }

    void OnEvent(const Ads::PebblinAdsEvent& e);

    static void Register();

private:
    std::vector<int> tokens;   // one subscription per event
};

}  // namespace Pebblin
