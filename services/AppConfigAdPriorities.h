// For one ad type, the ad networks in order of preference.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Pebblin {

struct AppConfigAdPriorities {
    std::string type;
    int32_t campaign_id = 0;
    std::string campaign_title;
    int32_t campaign_priority = 0;
    std::vector<int32_t> ad_networks;
};

}  // namespace Pebblin
