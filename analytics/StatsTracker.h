// Calls the ad-event tracking addresses the ad services build, after adding
// the platform, bundle id and app version when the address lacks them.
// Sent and forgotten. Static, main thread only.
#pragma once

#include <string>

namespace Pebblin {

class StatsTracker {
public:
    static void CallUrl(const std::string& url);
    // The address as it is sent.
    static std::string CompleteUrl(const std::string& url);
};

}  // namespace Pebblin
