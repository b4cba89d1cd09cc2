// The service of a network whose own wrapper this build does not have yet,
// run against the platform's simulated ad kit: it loads and shows through
// the kit and turns the kit's events into unit and show states. On the
// desktop its full-screen ads are the platform's ad overlay.
#pragma once

#include <string>

#include "ads/AdService.h"

namespace platform {
struct SimulatedAdEvent;
}

namespace Pebblin {

class SimulatedAdService : public AdService {
public:
    std::string app_key;

    explicit SimulatedAdService(int network_id);
    ~SimulatedAdService() override;

    void SetData(const AppConfigAdNetwork& data) override;
    // Raises an error when the kit refuses to start.
    void Init() override;
    bool LoadAd(AdData* ad, const AdPreferences* ad_load_preferences) override;
    bool ShowAd(AdData* ad) override;

    // Registers this service for each network of this system (ids 4, 7 and
    // 17) whose wrapper class is not registered.
    static void RegisterForMissingWrappers();

private:
    void OnEvent(const platform::SimulatedAdEvent& event);
    bool rewarded = false;
};

}  // namespace Pebblin
