// An ad network's switches and app keys; the *_no_comp keys are the set used
// when the player's answers ask for no personalised ads.
#pragma once

#include <cstdint>
#include <string>

namespace Pebblin {

struct AppConfigAdNetworkSettings {
    bool enabled = false;
    std::string key1;
    std::string key2;
    std::string key3;
    std::string key1_no_comp;
    std::string key2_no_comp;
    std::string key3_no_comp;
    int32_t test_mode = 0;
    bool allow_no_comp = false;
    // -1: no limit given.
    int32_t max_interstitial_attempts = -1;
    int32_t max_interstitial_video_attempts = -1;
    int32_t max_rewarded_video_attempts = -1;
    int32_t max_panel_attempts = -1;
    int32_t max_banner_attempts = -1;
};

}  // namespace Pebblin
