// Counts the ads shown on this install and hands the counts to the
// attribution and app-analytics kits, with the first-day milestones.
// Static, main thread only.
#pragma once

#include <optional>
#include <string>

namespace Pebblin {

class AnalyticsHelper {
public:
    static constexpr const char* TOTAL_ADS_FINISHED = "total_ads_finished";

    // Every tracked ad event of the ad services; only shows count.
    static void TrackAdImpressions(const std::string& ad_network_title, const std::string& ad_event_type,
                                   const std::string& ad_location, const std::string& ad_type);
    static void TrackAdImpressionEvent(const std::string& ad_network_title, const std::string& ad_type,
                                       const std::string& ad_impression_count);
    static void TrackAdDayImpressionEvents(const std::string& ad_network_title, const std::string& ad_type,
                                           const std::string& ad_impression_count);
    // Whole days since the install's first launch; none without a first
    // launch time, or when the clock stands before it.
    static std::optional<int> DaysSinceInstall();
};

}  // namespace Pebblin
