// The app-analytics kit behind the system's own names: which events and
// milestones are sent, with which parameters. Inert until the kit's
// dependency check answers "Available". Static, main thread only.
#pragma once

#include <string>

namespace Pebblin {

class FirebaseWrapper {
public:
    static inline bool firebase_initialized = false;
    // The kit's answer to its dependency check; before it, unavailable.
    static inline std::string dependency_status = "UnavailableOther";

    static bool is_initialized() { return firebase_initialized; }
    // Once per process: asks the kit to check its dependencies.
    static void SetUp();
    static void TrackGenericEvent(const std::string& name);
    static void TrackAdImpressionEvent(const std::string& ad_network, const std::string& ad_type, const std::string& count);
    static void TrackAdImpressionMilestoneEvents(const std::string& count);
    static void TrackAdImpressionDay(const std::string& day);
    static void TrackAdFirst24hImpressions(int days_since_install, const std::string& count);
    static void Reset();
};

}  // namespace Pebblin
