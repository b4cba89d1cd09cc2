/*
 * Records one ad impression's revenue as a call with nine text arguments in a fixed order, or does
 * nothing while tracking is stopped.
 */
#include "platform/native/SingularAdRevenueKit.h"

#include <cstdio>

#include "platform/native/CallRecorder.h"
#include "platform/native/analytics/SimulatedAnalyticsKits.h"

namespace platform {

void SingularAdRevenueKit::AdRevenue(const SingularAdRevenue& r) {
    if (SimulatedSingularKit::IsAllTrackingStopped()) return;
    char revenue[32];
    // Six fixed decimals keep tiny amounts readable: 0.0125 becomes "0.012500".
    std::snprintf(revenue, sizeof revenue, "%.6f", r.revenue);
    CallRecorder::Record("singular", "AdRevenue",
                         {r.network, r.currency, revenue, r.ad_unit_id, r.ad_unit_name, r.impression_id, r.network_name,
                          r.placement_name, r.ad_type});
}

}  // namespace platform
