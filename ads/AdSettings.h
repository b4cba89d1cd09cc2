// The ad layer's reading of the remote configuration. Every value has a
// default for a document without it, so an absent record never stops the
// ad layer: without `settings` ads stay disabled.
#pragma once

#include <string>

namespace Pebblin {

struct AppConfigAdNetwork;
struct AppConfigSettings;

class AdSettings {
public:
    struct NetworkLimits {
        int interstitial = -1;
        int interstitial_video = -1;
        int rewarded_video = -1;
        int panel = -1;
        int banner = -1;
        int test_mode = 0;
    };

    static bool ConfigLoaded();
    // Null while the document has no settings record.
    static const AppConfigSettings* Settings();
    static std::string BundleIdPostfix();

    static double AdRewardTime();                 // 10 when absent
    static bool AdRequestsTrackerEnabled();
    static std::string AdTrackerLink();
    static bool InterstitialAdsEnabled();

    static std::string NetworkTitle(const AppConfigAdNetwork& network);
    static NetworkLimits Limits(const AppConfigAdNetwork& network);
};

}  // namespace Pebblin
