// The children's ad network's service: picks the publisher id and security
// token for the player's age group, starts the kit, loads and shows its
// interstitials and rewarded videos, and maps the kit's events onto the
// service's units and show state. The token is a secret: it is never
// written out in the clear.
#pragma once

#include <memory>
#include <string>

#include "ads/AdService.h"

namespace platform {
class KidozKit;
}

namespace Pebblin {

class KidozWrapper : public AdService {
public:
    bool completed = false;
    std::string dev_id;
    std::string token;

    KidozWrapper();
    ~KidozWrapper() override;

    void SetData(const AppConfigAdNetwork& data) override;
    void Init() override;
    bool LoadAd(AdData* ad, const AdPreferences* ad_load_preferences) override;
    bool ShowAd(AdData* ad) override;

    // The kit event handler: (event name, argument).
    void OnKitEvent(const std::string& event, const std::string& argument);

    static void Register();

private:
    std::unique_ptr<platform::KidozKit> kit;
};

}  // namespace Pebblin
