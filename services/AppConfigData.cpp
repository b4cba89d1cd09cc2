/*
 * Turns the text of a configuration document into typed records, or into one message naming the
 * first fault found. Parse reads the JSON and checks its top level, then the work goes down by
 * mutual calls: Field looks up a key and hands its value to the Get overload chosen by the
 * member's C++ type, and the Get of a record calls Field for its own keys. The path of the value
 * travels down with the calls, so a fault deep inside can be named by its place. A missing key
 * keeps the member's default, while a value of the wrong kind ends the whole read.
 */
#include "services/AppConfigData.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace Pebblin {

namespace {

using json = nlohmann::json;

// Carries a fault out of any depth of nested Get calls straight to Parse, which catches this type
// alone while it fills the records.
struct FieldError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Since this never returns, code after a failed check can rely on the value's kind. The message
// gives the path and the expected kind but not the value found, so app keys and secrets in the
// document stay out of it.
[[noreturn]] void Fail(const std::string& path, const char* expected) {
    throw FieldError(path + " is not " + expected);
}

// Top-level keys have an empty path and get no leading dot: "" and "info" give "info", while
// "ad_networks[1]" and "settings" give "ad_networks[1].settings".
std::string Join(const std::string& path, const char* key) { return path.empty() ? key : path + "." + key; }

// These declarations must stand before the templates. Field and the list reader call Get with a
// type known only later, and argument-dependent lookup would not find overloads in this unnamed
// namespace, so a new record type needs its line here too. The output is a non-const reference, so
// the member's exact type picks the overload and a type without one does not compile.
void Get(const json& v, const std::string& path, int32_t& out);
void Get(const json& v, const std::string& path, bool& out);
void Get(const json& v, const std::string& path, double& out);
void Get(const json& v, const std::string& path, float& out);
void Get(const json& v, const std::string& path, std::string& out);
void Get(const json& v, const std::string& path, std::optional<std::string>& out);
void Get(const json& v, const std::string& path, AppConfigInfo& out);
void Get(const json& v, const std::string& path, AppConfigAd& out);
void Get(const json& v, const std::string& path, AppConfigLocation& out);
void Get(const json& v, const std::string& path, AppConfigAdNetworkSettings& out);
void Get(const json& v, const std::string& path, AppConfigAdNetwork& out);
void Get(const json& v, const std::string& path, AppConfigAdPriorities& out);
void Get(const json& v, const std::string& path, AppConfigABTestVariant& out);
void Get(const json& v, const std::string& path, AppConfigABTest& out);
void Get(const json& v, const std::string& path, AppConfigABTests& out);
void Get(const json& v, const std::string& path, AppConfigSettings& out);
template <class T>
void Get(const json& v, const std::string& path, std::vector<T>& out);

// A null value counts as a missing key.
template <class T>
void Field(const json& object, const std::string& path, const char* key, T& out) {
    auto it = object.find(key);
    // Returning without touching the output leaves the default from the record's declaration in
    // force. An ad network without "max_panel_attempts" keeps -1, for example. Only absence is
    // forgiven: a value that is present but of the wrong kind still fails in Get.
    if (it == object.end() || it->is_null()) return;
    Get(*it, Join(path, key), out);
}

// Reads a list in document order, duplicates included. A null element is not skipped as a null
// member is; it reaches the element's Get and fails there, for example as "ads[0] is not an
// object".
template <class T>
void Get(const json& v, const std::string& path, std::vector<T>& out) {
    if (!v.is_array()) Fail(path, "a list");
    // A list that is present replaces what the member held, so an empty list in the document gives
    // an empty list rather than the default.
    out.clear();
    out.reserve(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
        // A fresh item for each element keeps values from leaking: a key missing in one element
        // falls back to the default, not to the previous element's value.
        T item{};
        Get(v[i], path + "[" + std::to_string(i) + "]", item);
        out.push_back(std::move(item));
    }
}

// Must run before the first Field of a record. Looking up a key in a JSON value that is not an
// object finds nothing, so without this check a text or number in place of a record would pass as
// a record full of defaults.
void RequireObject(const json& v, const std::string& path) {
    if (!v.is_object()) Fail(path, "an object");
}

// Accepts a number by its value, not its spelling: 3, 3.0 and 3e0 all give 3, while 2.5 and
// 2147483648 fail. Going through double loses nothing that matters, because a double holds each
// 32-bit integer exactly.
void Get(const json& v, const std::string& path, int32_t& out) {
    constexpr double low = std::numeric_limits<int32_t>::min();
    constexpr double high = std::numeric_limits<int32_t>::max();
    if (!v.is_number()) Fail(path, "a whole number");
    // The unsigned case has to come first, since is_number_integer is also true for unsigned
    // values. Read as int64_t, 18446744073709551615 would become -1 and slip through the range
    // check below.
    double d = v.is_number_unsigned() ? static_cast<double>(v.get<uint64_t>())
               : v.is_number_integer() ? static_cast<double>(v.get<int64_t>())
                                       : v.get<double>();
    // The range is checked before the cast because converting an out-of-range double to int32_t is
    // undefined. Written as a negated "inside the range", the test would also turn away a NaN.
    if (!(d >= low && d <= high) || std::trunc(d) != d) Fail(path, "a whole number in range");
    out = static_cast<int32_t>(d);
}

void Get(const json& v, const std::string& path, bool& out) {
    // There is no conversion from other kinds: 0, 1 and "true" all fail. The check also keeps get
    // from throwing the JSON library's own type error, which the catch in Parse around the records
    // does not handle.
    if (!v.is_boolean()) Fail(path, "true or false");
    out = v.get<bool>();
}

void Get(const json& v, const std::string& path, double& out) {
    if (!v.is_number()) Fail(path, "a number");
    // Whole numbers are welcome here: 1 gives 1.0.
    out = v.get<double>();
}

// Shares the kind check and message of the double reader, then rounds to the nearest float.
void Get(const json& v, const std::string& path, float& out) {
    double d = 0;
    Get(v, path, d);
    out = static_cast<float>(d);
}

void Get(const json& v, const std::string& path, std::string& out) {
    // Numbers are not turned into text, so an id held as text must be quoted in the document: 123
    // fails and "123" passes. An empty text is a valid value.
    if (!v.is_string()) Fail(path, "a text");
    out = v.get<std::string>();
}

// Keeps "absent" apart from "empty". A missing or null key never gets here, so the member stays
// without a value, while "" sets it to an empty text.
void Get(const json& v, const std::string& path, std::optional<std::string>& out) {
    std::string text;
    Get(v, path, text);
    out = std::move(text);
}

void Get(const json& v, const std::string& path, AppConfigInfo& s) {
    RequireObject(v, path);
    Field(v, path, "bundle_id", s.bundle_id);
    Field(v, path, "title", s.title);
    Field(v, path, "updated", s.updated);
    Field(v, path, "updated_readable", s.updated_readable);
    Field(v, path, "production_app_id", s.production_app_id);
    Field(v, path, "app_version", s.app_version);
    Field(v, path, "platform", s.platform);
    Field(v, path, "country", s.country);
}

void Get(const json& v, const std::string& path, AppConfigAd& s) {
    RequireObject(v, path);
    Field(v, path, "campaign_id", s.campaign_id);
    Field(v, path, "ad_id", s.ad_id);
    // Copied without a check that a network with this id is listed, so a lookup by it has to allow
    // for no match.
    Field(v, path, "ad_network_id", s.ad_network_id);
    Field(v, path, "fill_rate", s.fill_rate);
    Field(v, path, "priority", s.priority);
    Field(v, path, "enabled", s.enabled);
    Field(v, path, "key", s.key);
    Field(v, path, "key_no_comp", s.key_no_comp);
    // Any text is accepted, including one that is not among the known type keywords.
    Field(v, path, "type", s.type);
}

void Get(const json& v, const std::string& path, AppConfigLocation& s) {
    RequireObject(v, path);
    Field(v, path, "keyword", s.keyword);
    Field(v, path, "location_id", s.location_id);
    Field(v, path, "ad", s.ad);
}

void Get(const json& v, const std::string& path, AppConfigAdNetworkSettings& s) {
    RequireObject(v, path);
    Field(v, path, "enabled", s.enabled);
    Field(v, path, "key1", s.key1);
    Field(v, path, "key2", s.key2);
    Field(v, path, "key3", s.key3);
    Field(v, path, "key1_no_comp", s.key1_no_comp);
    Field(v, path, "key2_no_comp", s.key2_no_comp);
    Field(v, path, "key3_no_comp", s.key3_no_comp);
    // A number, unlike the switches around it: 1 is accepted and true is refused, while
    // "allow_no_comp" works the other way round.
    Field(v, path, "test_mode", s.test_mode);
    Field(v, path, "allow_no_comp", s.allow_no_comp);
    Field(v, path, "max_interstitial_attempts", s.max_interstitial_attempts);
    Field(v, path, "max_interstitial_video_attempts", s.max_interstitial_video_attempts);
    Field(v, path, "max_rewarded_video_attempts", s.max_rewarded_video_attempts);
    Field(v, path, "max_panel_attempts", s.max_panel_attempts);
    Field(v, path, "max_banner_attempts", s.max_banner_attempts);
}

void Get(const json& v, const std::string& path, AppConfigAdNetwork& s) {
    RequireObject(v, path);
    Field(v, path, "ad_network_id", s.ad_network_id);
    Field(v, path, "keyword", s.keyword);
    Field(v, path, "title", s.title);
    // The nested record extends the path, so a wrong kind of value inside it is reported as, for
    // example, "ad_networks[1].settings.key1 is not a text".
    Field(v, path, "settings", s.settings);
}

void Get(const json& v, const std::string& path, AppConfigAdPriorities& s) {
    RequireObject(v, path);
    Field(v, path, "type", s.type);
    Field(v, path, "campaign_id", s.campaign_id);
    Field(v, path, "campaign_title", s.campaign_title);
    Field(v, path, "campaign_priority", s.campaign_priority);
    // The order of the ids is the order of preference, and the list reader keeps it.
    Field(v, path, "ad_networks", s.ad_networks);
}

void Get(const json& v, const std::string& path, AppConfigABTestVariant& s) {
    RequireObject(v, path);
    Field(v, path, "variant_id", s.variant_id);
    // Must be a JSON text even when its content is itself JSON: "{\"a\":1}" passes, while a bare
    // {"a":1} fails.
    Field(v, path, "parameters", s.parameters);
}

void Get(const json& v, const std::string& path, AppConfigABTest& s) {
    RequireObject(v, path);
    Field(v, path, "test_id", s.test_id);
    Field(v, path, "percentage", s.percentage);
    Field(v, path, "variants", s.variants);
}

void Get(const json& v, const std::string& path, AppConfigABTests& s) {
    RequireObject(v, path);
    // When the key is missing or null the member has no value, which means every country; see the
    // optional text reader above.
    Field(v, path, "enabled_countries", s.enabled_countries);
    Field(v, path, "tests", s.tests);
}

// Each setting needs its own line here. A member without one stays at its default and a key
// without one is ignored, both without an error. The member's type decides what the document may
// hold, so changing a type changes which documents are accepted. One setting of the wrong kind
// rejects the whole document, ads included.
void Get(const json& v, const std::string& path, AppConfigSettings& s) {
    RequireObject(v, path);
    Field(v, path, "ad_priorities", s.ad_priorities);
    Field(v, path, "ab_tests", s.ab_tests);
    Field(v, path, "adjust_app_token", s.adjust_app_token);
    Field(v, path, "pebblin_ads_debug_enabled", s.pebblin_ads_debug_enabled);
    Field(v, path, "pebblin_ads_cache_idle_timeout", s.pebblin_ads_cache_idle_timeout);
    Field(v, path, "pebblin_ads_cache_failed_timeout", s.pebblin_ads_cache_failed_timeout);
    Field(v, path, "pebblin_ads_cache_handle_timeout", s.pebblin_ads_cache_handle_timeout);
    Field(v, path, "pebblin_ads_connection_speed_limit", s.pebblin_ads_connection_speed_limit);
    Field(v, path, "pebblin_ads_connection_timeout", s.pebblin_ads_connection_timeout);
    Field(v, path, "pebblin_ads_speed_test_packet_url", s.pebblin_ads_speed_test_packet_url);
    Field(v, path, "pebblin_ads_speed_test_packet_size", s.pebblin_ads_speed_test_packet_size);
    Field(v, path, "pebblin_ads_vast_url", s.pebblin_ads_vast_url);
    Field(v, path, "pebblin_ads_cache_static_limit", s.pebblin_ads_cache_static_limit);
    Field(v, path, "pebblin_ads_cache_video_limit", s.pebblin_ads_cache_video_limit);
    Field(v, path, "pebblin_ads_cache_panel_limit", s.pebblin_ads_cache_panel_limit);
    Field(v, path, "pebblin_ads_auto_cache_static_enabled", s.pebblin_ads_auto_cache_static_enabled);
    Field(v, path, "pebblin_ads_auto_cache_video_enabled", s.pebblin_ads_auto_cache_video_enabled);
    Field(v, path, "pebblin_ads_auto_cache_panel_enabled", s.pebblin_ads_auto_cache_panel_enabled);
    Field(v, path, "pebblin_ads_install_tracking_url", s.pebblin_ads_install_tracking_url);
    Field(v, path, "pebblin_ads_closable_video_enabled", s.pebblin_ads_closable_video_enabled);
    Field(v, path, "pebblin_ads_video_interstitial_duration", s.pebblin_ads_video_interstitial_duration);
    Field(v, path, "pebblin_ads_capping_campaign_capping_enabled", s.pebblin_ads_capping_campaign_capping_enabled);
    Field(v, path, "pebblin_ads_capping_creative_capping_enabled", s.pebblin_ads_capping_creative_capping_enabled);
    Field(v, path, "pebblin_ads_capping_game_capping_enabled", s.pebblin_ads_capping_game_capping_enabled);
    // Unlike its neighbours, this key has no "capping_" after "pebblin_ads_". Keys must match the
    // document letter for letter, as a mismatch reads as a missing key and silently leaves the
    // default.
    Field(v, path, "pebblin_ads_campaigns_in_a_row_capping_enabled", s.pebblin_ads_campaigns_in_a_row_capping_enabled);
    Field(v, path, "pebblin_ads_capping_creative_in_a_row_capping_enabled", s.pebblin_ads_capping_creative_in_a_row_capping_enabled);
    Field(v, path, "pebblin_ads_capping_game_in_a_row_capping_enabled", s.pebblin_ads_capping_game_in_a_row_capping_enabled);
    Field(v, path, "pebblin_ads_capping_max_campaigns_per_session_capping_enabled", s.pebblin_ads_capping_max_campaigns_per_session_capping_enabled);
    Field(v, path, "pebblin_ads_capping_max_creatives_per_session_capping_enabled", s.pebblin_ads_capping_max_creatives_per_session_capping_enabled);
    Field(v, path, "pebblin_ads_capping_max_game_per_session_capping_enabled", s.pebblin_ads_capping_max_game_per_session_capping_enabled);
    Field(v, path, "pebblin_ads_capping_campaigns_capped_by_ad_type", s.pebblin_ads_capping_campaigns_capped_by_ad_type);
    Field(v, path, "pebblin_ads_capping_creatives_capped_by_ad_type", s.pebblin_ads_capping_creatives_capped_by_ad_type);
    Field(v, path, "pebblin_ads_capping_games_by_ad_type", s.pebblin_ads_capping_games_by_ad_type);
    Field(v, path, "pebblin_ads_capping_limit_campaigns_in_a_row", s.pebblin_ads_capping_limit_campaigns_in_a_row);
    Field(v, path, "pebblin_ads_capping_limit_creatives_in_a_row", s.pebblin_ads_capping_limit_creatives_in_a_row);
    // The key ends in "in_row", where the two limits above end in "in_a_row".
    Field(v, path, "pebblin_ads_capping_limit_games_in_row", s.pebblin_ads_capping_limit_games_in_row);
    Field(v, path, "pebblin_ads_capping_by_campaign_limit", s.pebblin_ads_capping_by_campaign_limit);
    Field(v, path, "pebblin_ads_capping_by_creative_limit", s.pebblin_ads_capping_by_creative_limit);
    Field(v, path, "pebblin_ads_capping_by_game_limit", s.pebblin_ads_capping_by_game_limit);
    Field(v, path, "pebblin_ads_shared_data_suite_name", s.pebblin_ads_shared_data_suite_name);
    Field(v, path, "pebblin_ads_singular_enabled", s.pebblin_ads_singular_enabled);
    Field(v, path, "ads_enabled", s.ads_enabled);
    Field(v, path, "ad_tracker_enabled", s.ad_tracker_enabled);
    Field(v, path, "ad_tracker_link", s.ad_tracker_link);
    Field(v, path, "branch_lock_with_video_ad_timeout", s.branch_lock_with_video_ad_timeout);
    Field(v, path, "branch_tracker_enabled", s.branch_tracker_enabled);
    Field(v, path, "branch_video_ad_count", s.branch_video_ad_count);
    Field(v, path, "chartboost_restrict_data_collection", s.chartboost_restrict_data_collection);
    Field(v, path, "disable_external_ads", s.disable_external_ads);
    Field(v, path, "first_ad_delay", s.first_ad_delay);
    Field(v, path, "first_banner_delay", s.first_banner_delay);
    Field(v, path, "forced_video_ad_interval", s.forced_video_ad_interval);
    Field(v, path, "gift_box_item_frequent", s.gift_box_item_frequent);
    Field(v, path, "gift_box_item_infrequent", s.gift_box_item_infrequent);
    Field(v, path, "gift_box_item_special", s.gift_box_item_special);
    Field(v, path, "gift_box_item_very_rare", s.gift_box_item_very_rare);
    Field(v, path, "kidoz_app_token", s.kidoz_app_token);
    Field(v, path, "kidoz_enabled", s.kidoz_enabled);
    Field(v, path, "kidoz_publisher_id", s.kidoz_publisher_id);
    Field(v, path, "more_apps_enabled", s.more_apps_enabled);
    Field(v, path, "next_ad_delay", s.next_ad_delay);
    Field(v, path, "next_banner_delay", s.next_banner_delay);
    Field(v, path, "ownership", s.ownership);
    Field(v, path, "players_tracker_enabled", s.players_tracker_enabled);
    Field(v, path, "privacy_policy_link", s.privacy_policy_link);
    Field(v, path, "promo_tracker_enabled", s.promo_tracker_enabled);
    Field(v, path, "rate_dialog_interval", s.rate_dialog_interval);
    Field(v, path, "rewarded_video_reward", s.rewarded_video_reward);
    Field(v, path, "show_privacy_policy", s.show_privacy_policy);
    Field(v, path, "show_rate_us", s.show_rate_us);
    Field(v, path, "stats_tracker_enabled", s.stats_tracker_enabled);
    Field(v, path, "target_age", s.target_age);
    Field(v, path, "target_gender", s.target_gender);
    Field(v, path, "tracker_enabled", s.tracker_enabled);
    Field(v, path, "tracker_link", s.tracker_link);
    Field(v, path, "unlock_all_video_ad_count", s.unlock_all_video_ad_count);
    Field(v, path, "app_key", s.app_key);
    Field(v, path, "flurry_app_key", s.flurry_app_key);
    Field(v, path, "flurry_id", s.flurry_id);
    Field(v, path, "ga_id", s.ga_id);
    Field(v, path, "ga_track_amount", s.ga_track_amount);
    Field(v, path, "global_ga_id", s.global_ga_id);
    Field(v, path, "push_notifications", s.push_notifications);
    Field(v, path, "override_privacy_comp", s.override_privacy_comp);
    Field(v, path, "override_data_settings", s.override_data_settings);
    Field(v, path, "override_age_settings", s.override_age_settings);
    Field(v, path, "rewarded_ads_enabled", s.rewarded_ads_enabled);
    Field(v, path, "interstitial_ads_enabled", s.interstitial_ads_enabled);
    Field(v, path, "ad_requests_tracker_enabled", s.ad_requests_tracker_enabled);
    Field(v, path, "singular_api_key", s.singular_api_key);
    Field(v, path, "singular_api_secret", s.singular_api_secret);
    Field(v, path, "soomla_app_key", s.soomla_app_key);
    Field(v, path, "safedk_id", s.safedk_id);
    Field(v, path, "safedk_key", s.safedk_key);
    Field(v, path, "ledgerly_enabled", s.ledgerly_enabled);
    Field(v, path, "ledgerly_url", s.ledgerly_url);
    Field(v, path, "ledgerly_max_events", s.ledgerly_max_events);
    Field(v, path, "super_awesome_skipable_ads", s.super_awesome_skipable_ads);
    Field(v, path, "ledgerly_init_amount", s.ledgerly_init_amount);
    Field(v, path, "fb_app_id", s.fb_app_id);
    Field(v, path, "app_version_live", s.app_version_live);
    Field(v, path, "update_image_live", s.update_image_live);
    Field(v, path, "ad_reward_time", s.ad_reward_time);
    Field(v, path, "sk_ad_network_controller_type", s.sk_ad_network_controller_type);
    Field(v, path, "sk_ad_network_controller_measurement_period", s.sk_ad_network_controller_measurement_period);
}

// The parser's own message quotes the last token it read, which may be part
// of a secret; keep only where and what went wrong.
std::string WithoutQuotedText(const std::string& message) {
    // Everything from the marker on is dropped, including any "; expected ..." hint after the
    // quoted token. The line and column come earlier in the message and survive.
    size_t cut = message.find("; last read:");
    return cut == std::string::npos ? message : message.substr(0, cut);
}

}  // namespace

// Gives either a complete set of records or nothing. The error pointer may be null, and its text
// is written only on failure.
std::optional<AppConfigData> AppConfigData::Parse(std::string_view text, std::string* error) {
    auto fail = [&](std::string message) -> std::optional<AppConfigData> {
        if (error) *error = std::move(message);
        return std::nullopt;
    };
    json document;
    try {
        // The whole text must be one JSON value: empty text or extra characters after the document
        // fail here.
        document = json::parse(text.begin(), text.end());
    } catch (const json::exception& e) {
        // A number too large for a double is out_of_range, not parse_error.
        return fail(WithoutQuotedText(e.what()));
    }
    if (!document.is_object()) return fail("the document is not a JSON object");
    // Field would pass over these two in silence if they were missing, and a document as bare as
    // {} would then be accepted as a configuration made of defaults. "ads" and "ad_networks" may
    // be left out, and an empty object is enough for either required part.
    for (const char* required : {"info", "settings"}) {
        auto it = document.find(required);
        if (it == document.end() || it->is_null()) return fail(std::string("the document has no ") + required);
    }
    // The records are filled in a local object, so when a later field fails the half-filled data
    // is discarded and the caller never sees it.
    AppConfigData data;
    try {
        // Reading stops at the first fault, so in a document with several the error names only the
        // earliest in this order.
        Field(document, "", "info", data.info);
        Field(document, "", "ads", data.ads);
        Field(document, "", "settings", data.settings);
        Field(document, "", "ad_networks", data.ad_networks);
    } catch (const FieldError& e) {
        return fail(e.what());
    }
    return data;
}

}  // namespace Pebblin
