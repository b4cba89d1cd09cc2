/*
 * Answers the ad layer's questions from AppConfig on each call and keeps no copy. Readers of the
 * settings record go through Settings(), which gives null until the configuration is loaded, and
 * each then falls back to its own default. BundleIdPostfix reads AppConfig without that gate.
 */
#include "ads/AdSettings.h"

#include "services/AppConfig.h"

namespace Pebblin {

bool AdSettings::ConfigLoaded() { return AppConfig::state == AppConfig::STATE_LOADED; }

const AppConfigSettings* AdSettings::Settings() { return ConfigLoaded() ? &AppConfig::settings : nullptr; }

std::string AdSettings::BundleIdPostfix() { return AppConfig::bundle_id_postfix; }

double AdSettings::AdRewardTime() {
    const AppConfigSettings* s = Settings();
    return s ? static_cast<double>(s->ad_reward_time) : 10.0;
}

bool AdSettings::AdRequestsTrackerEnabled() {
    const AppConfigSettings* s = Settings();
    return s && s->ad_requests_tracker_enabled;
}

std::string AdSettings::AdTrackerLink() {
    const AppConfigSettings* s = Settings();
    return s ? s->ad_tracker_link : std::string();
}

bool AdSettings::InterstitialAdsEnabled() {
    const AppConfigSettings* s = Settings();
    return s && s->interstitial_ads_enabled;
}

std::string AdSettings::NetworkTitle(const AppConfigAdNetwork& network) { return network.title; }

AdSettings::NetworkLimits AdSettings::Limits(const AppConfigAdNetwork& network) {
    const AppConfigAdNetworkSettings& s = network.settings;
    // Filled by position, so the order has to match the fields of NetworkLimits; they are all
    // ints, and a swapped pair would still compile.
    return {s.max_interstitial_attempts, s.max_interstitial_video_attempts, s.max_rewarded_video_attempts,
            s.max_panel_attempts,        s.max_banner_attempts,             s.test_mode};
}

}  // namespace Pebblin
