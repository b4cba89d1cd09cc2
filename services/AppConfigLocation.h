// One ad location: the keyword the game asks for and its ad slots.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "services/AppConfigAd.h"

namespace Pebblin {

struct AppConfigLocation {
    std::string keyword;
    int32_t location_id = 0;
    std::vector<AppConfigAd> ad;
};

}  // namespace Pebblin
