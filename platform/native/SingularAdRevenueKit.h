// The attribution kit's ad revenue record: one paid impression of a
// mediated ad. A recording stand-in on a machine without the kit (kit
// "singular", call "AdRevenue"); while the kit's tracking is stopped the
// record goes nowhere, as with the kit's other events.
#pragma once

#include <string>

namespace platform {

struct SingularAdRevenue {
    std::string network;
    std::string currency;
    double revenue = 0.0;
    std::string ad_unit_id;
    std::string ad_unit_name;
    std::string impression_id;
    std::string network_name;
    std::string placement_name;
    std::string ad_type;
};

class SingularAdRevenueKit {
public:
    static void AdRevenue(const SingularAdRevenue& record);
};

}  // namespace platform
