// Stand-in for the social and advertising-measurement kit's data settings on
// a machine that has no such kit. It keeps what the game last set and
// records every call in the CallRecorder (kit "social"), so tests see which
// data the kit would have been allowed to collect.
#pragma once

#include <string>
#include <vector>

namespace platform {

class SimulatedSocialKit {
public:
    static constexpr const char* KIT = "social";

    static void SetAdvertiserIDCollectionEnabled(bool enabled);
    static void SetAutoLogAppEventsEnabled(bool enabled);
    static void SetAdvertiserTrackingEnabled(bool enabled);
    static void SetDataProcessingOptions(const std::vector<std::string>& options);
    static void SetLimitEventUsage(bool limit);
    static void ActivateApp();

    static bool AdvertiserIDCollectionEnabled();
    static bool AutoLogAppEventsEnabled();
    static bool AdvertiserTrackingEnabled();
    static bool LimitEventUsage();
    static int ActivateCount();
    static void Reset();
};

}  // namespace platform
