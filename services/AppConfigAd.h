// One ad slot of an ad location: which network fills it, how often and in
// what order, and the network's placement keys.
#pragma once

#include <cstdint>
#include <string>

namespace Pebblin {

struct AppConfigAd {
    int32_t campaign_id = 0;
    int32_t ad_id = 0;
    // Refers to AppConfigAdNetwork::ad_network_id.
    int32_t ad_network_id = 0;
    int32_t fill_rate = 0;
    int32_t priority = 0;
    bool enabled = false;
    std::string key;
    std::string key_no_comp;
    // Ad type keyword: "interstitial", "interstitial_video", "video", "panel", "banner".
    std::string type;
};

}  // namespace Pebblin
