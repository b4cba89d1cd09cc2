// Services that write to the service debug log. Values and names are fixed:
// the name is shown in the console and is part of a stored key.
#pragma once

#include <string>

namespace Pebblin::Utils::Debug {

enum class ServiceName : int {
    PebblinAds = 0,
    Chartboost = 1,
    SuperAwesome = 2,
    Kidoz = 3,
    IronSourceMediation = 4,
    AdMobMediation = 5,
    ApplovinMAX = 6,
    StatsTracker = 7,
    HuaweiAds = 8,
    PebblinTools = 10,
};

// The enumeration name, e.g. "Kidoz"; the decimal value for a value that has none.
std::string ServiceNameText(ServiceName service);

}  // namespace Pebblin::Utils::Debug
