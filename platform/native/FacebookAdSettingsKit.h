// The social kit's advertising settings that the mediation network's service
// sets when it starts: whether advertiser tracking is on, and the data
// processing options. A recording stand-in on a machine without the kit
// (kit "facebook" in the call recorder).
#pragma once

#include <string>
#include <vector>

namespace platform {

class FacebookAdSettingsKit {
public:
    static void SetAdvertiserTrackingEnabled(bool enabled);
    static void SetDataProcessingOptions(const std::vector<std::string>& options);
    // The last values set (tracking off until set).
    static bool AdvertiserTrackingEnabled();
    static void Reset();
};

}  // namespace platform
