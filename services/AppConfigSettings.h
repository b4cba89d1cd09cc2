// The services' switches and tunings from the configuration document, in
// the document's order. Fields that nothing in the game reads are kept so
// the console and the native side can show them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "services/AppConfigABTests.h"
#include "services/AppConfigAdPriorities.h"

namespace Pebblin {

// Plain values with no behaviour of their own: a parsed document fills them and readers pick out
// the fields they need. A key that is left out keeps the initializer written here, so the
// initializers are the effective fallback configuration. Switches start off, strings and lists
// empty and numbers at zero, except ga_track_amount and ad_reward_time. Changing an initializer
// therefore changes what the app does with a document that omits the key. Copying the record
// copies its strings as well, including the secret.
struct AppConfigSettings {
    std::vector<AppConfigAdPriorities> ad_priorities;
    AppConfigABTests ab_tests;
    std::string adjust_app_token;
    bool pebblin_ads_debug_enabled = false;
    // A missing key and an explicit 0 leave the same value, so a reader of these limits and
    // timeouts cannot tell "not configured" from "zero".
    int32_t pebblin_ads_cache_idle_timeout = 0;
    int32_t pebblin_ads_cache_failed_timeout = 0;
    int32_t pebblin_ads_cache_handle_timeout = 0;
    int32_t pebblin_ads_connection_speed_limit = 0;
    int32_t pebblin_ads_connection_timeout = 0;
    // Empty when the key is missing, so test for that before making a request with it.
    std::string pebblin_ads_speed_test_packet_url;
    int32_t pebblin_ads_speed_test_packet_size = 0;
    std::string pebblin_ads_vast_url;
    int32_t pebblin_ads_cache_static_limit = 0;
    int32_t pebblin_ads_cache_video_limit = 0;
    int32_t pebblin_ads_cache_panel_limit = 0;
    bool pebblin_ads_auto_cache_static_enabled = false;
    bool pebblin_ads_auto_cache_video_enabled = false;
    bool pebblin_ads_auto_cache_panel_enabled = false;
    std::string pebblin_ads_install_tracking_url;
    bool pebblin_ads_closable_video_enabled = false;
    int32_t pebblin_ads_video_interstitial_duration = 0;
    // The capping switches and the capping limits further down are independent fields. A document
    // that turns a switch on but omits the matching limit leaves that limit at 0.
    bool pebblin_ads_capping_campaign_capping_enabled = false;
    bool pebblin_ads_capping_creative_capping_enabled = false;
    bool pebblin_ads_capping_game_capping_enabled = false;
    bool pebblin_ads_campaigns_in_a_row_capping_enabled = false;
    bool pebblin_ads_capping_creative_in_a_row_capping_enabled = false;
    bool pebblin_ads_capping_game_in_a_row_capping_enabled = false;
    bool pebblin_ads_capping_max_campaigns_per_session_capping_enabled = false;
    bool pebblin_ads_capping_max_creatives_per_session_capping_enabled = false;
    bool pebblin_ads_capping_max_game_per_session_capping_enabled = false;
    bool pebblin_ads_capping_campaigns_capped_by_ad_type = false;
    bool pebblin_ads_capping_creatives_capped_by_ad_type = false;
    bool pebblin_ads_capping_games_by_ad_type = false;
    int32_t pebblin_ads_capping_limit_campaigns_in_a_row = 0;
    int32_t pebblin_ads_capping_limit_creatives_in_a_row = 0;
    // Spelled "in_row", unlike the two limits above, so a search for "in_a_row" does not find it.
    int32_t pebblin_ads_capping_limit_games_in_row = 0;
    int32_t pebblin_ads_capping_by_campaign_limit = 0;
    int32_t pebblin_ads_capping_by_creative_limit = 0;
    int32_t pebblin_ads_capping_by_game_limit = 0;
    std::string pebblin_ads_shared_data_suite_name;
    bool pebblin_ads_singular_enabled = false;
    bool ads_enabled = false;
    bool ad_tracker_enabled = false;
    std::string ad_tracker_link;
    int32_t branch_lock_with_video_ad_timeout = 0;
    bool branch_tracker_enabled = false;
    int32_t branch_video_ad_count = 0;
    bool chartboost_restrict_data_collection = false;
    bool disable_external_ads = false;
    // Whole seconds, whereas ad_reward_time is a float and can hold a fraction.
    int32_t first_ad_delay = 0;  // seconds
    int32_t first_banner_delay = 0;
    int32_t forced_video_ad_interval = 0;  // seconds
    std::string gift_box_item_frequent;
    std::string gift_box_item_infrequent;
    std::string gift_box_item_special;
    std::string gift_box_item_very_rare;
    std::string kidoz_app_token;
    bool kidoz_enabled = false;
    // Numeric, unlike the token above, so an id over 2147483647 does not fit.
    int32_t kidoz_publisher_id = 0;
    bool more_apps_enabled = false;
    int32_t next_ad_delay = 0;  // seconds
    int32_t next_banner_delay = 0;
    int32_t ownership = 0;
    bool players_tracker_enabled = false;
    std::string privacy_policy_link;
    bool promo_tracker_enabled = false;
    int32_t rate_dialog_interval = 0;
    int32_t rewarded_video_reward = 0;
    bool show_privacy_policy = false;
    // An integer, although show_privacy_policy beside it is a bool, so values other than 0 and 1
    // can arrive here.
    int32_t show_rate_us = 0;
    bool stats_tracker_enabled = false;
    std::string target_age;
    std::string target_gender;
    bool tracker_enabled = false;
    std::string tracker_link;
    int32_t unlock_all_video_ad_count = 0;
    std::string app_key;
    std::string flurry_app_key;
    std::string flurry_id;
    std::string ga_id;
    // Falls back to 1.0 rather than 0, so only a document that names the key can lower it.
    double ga_track_amount = 1.0;
    std::string global_ga_id;
    std::string push_notifications;
    bool override_privacy_comp = false;
    bool override_data_settings = false;
    bool override_age_settings = false;
    bool rewarded_ads_enabled = false;
    bool interstitial_ads_enabled = false;
    bool ad_requests_tracker_enabled = false;
    std::string singular_api_key;
    // Secret: never logged, shown or cached in the clear.
    std::string singular_api_secret;
    std::string soomla_app_key;
    std::string safedk_id;
    std::string safedk_key;
    bool ledgerly_enabled = false;
    std::string ledgerly_url;
    int32_t ledgerly_max_events = 0;
    bool super_awesome_skipable_ads = false;
    // Falls back to 0.0, the reverse of ga_track_amount, so the two cannot share one default.
    double ledgerly_init_amount = 0.0;
    std::string fb_app_id;
    std::string app_version_live;
    std::string update_image_live;
    // Without the key, 10 seconds apply. A value such as 7.5 is kept exactly.
    float ad_reward_time = 10.0f;  // seconds on screen that count as watched
    // Held as a raw number with no range check in the record, so its reader must cope with values
    // it does not know.
    int32_t sk_ad_network_controller_type = 0;
    int32_t sk_ad_network_controller_measurement_period = 0;
};

}  // namespace Pebblin
