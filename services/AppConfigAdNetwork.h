// One ad network the configuration switches on or off.
#pragma once

#include <cstdint>
#include <string>

#include "services/AppConfigAdNetworkSettings.h"

namespace Pebblin {

struct AppConfigAdNetwork {
    int32_t ad_network_id = 0;
    std::string keyword;
    std::string title;
    AppConfigAdNetworkSettings settings;
};

}  // namespace Pebblin
