// The attribution kit behind the system's own names. Started by each
// installed configuration with its key and secret (the first start is final
// for the launch); without both it stops the kit's tracking. Sends
// "app_open" at start, "first_open" about five seconds into an install's
// first launch, and the ad-impression milestones. Static, main thread only.
#pragma once

#include <string>

namespace Pebblin {

class SingularWrapper {
public:
    static constexpr double FIRST_OPEN_DELAY = 5.0;

    static inline bool initialized = false;
    static inline bool first_open_tracked = false;
    static inline double first_open_timeout = FIRST_OPEN_DELAY;

    static bool is_initialized() { return initialized; }
    static void Init(const std::string& key, const std::string& secret);
    // The per-frame step, with the frame's delta time.
    static void Update(double delta_time);
    static void AppOpenEvent();
    static void FirstAppOpenEvent();
    static void TrackAdImpressionEvent(const std::string& ad_network, const std::string& ad_type, const std::string& count);
    static void TrackAdImpressionMilestoneEvents(const std::string& count);
    static void TrackAdFirst24hImpressions(int days_since_install, const std::string& count);
    static void TrackEvent(const std::string& name);
    static void OnConversionValueUpdated(int value);
    static void Reset();
};

}  // namespace Pebblin
