/*
 * Checks how configuration text turns into a typed record, without servers, cache or the services
 * fixture. The tests hand JSON to AppConfigData::Parse, which returns either a filled record or
 * nothing plus an error text. They cover a full document, the defaults for absent or null keys,
 * the documents that must be refused, and what an error may say. The last test applies the same
 * parser to the configuration file in the game's content. No state is shared, so the tests can run
 * in any order.
 */
#include "services/AppConfigData.h"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

using Pebblin::AppConfigData;

namespace {

// Lets a test leave out the error. The parser still gets a valid string to write to, a local one
// that is dropped on return.
std::optional<AppConfigData> Parse(const std::string& text, std::string* error = nullptr) {
    std::string ignored;
    return AppConfigData::Parse(text, error ? error : &ignored);
}

}  // namespace

TEST(AppConfigData, ReadsEveryRecordOfADocument) {
    // In a raw string the backslashes reach the parser, so "parameters" is a text that itself
    // holds JSON. "unknown_key" and "extra" are there to show that keys without a field are
    // skipped, not refused.
    auto data = Parse(R"({
      "info": {"bundle_id": "com.pebblin.slidehaul", "production_app_id": "42", "country": "DE", "platform": "android"},
      "ads": [{"keyword": "between_scenes", "location_id": 7, "ad": [
          {"campaign_id": 3, "ad_id": 9, "ad_network_id": 17, "fill_rate": 60, "priority": 2, "enabled": true,
           "key": "k", "key_no_comp": "knc", "type": "interstitial"}]}],
      "settings": {"ads_enabled": true, "first_ad_delay": 45, "ledgerly_init_amount": 0.25, "ledgerly_url": "https://l/",
                   "ad_priorities": [{"type": "video", "ad_networks": [7, 17]}],
                   "ab_tests": {"enabled_countries": "DE;AT", "tests": [{"test_id": 5, "percentage": 0.5,
                                "variants": [{"variant_id": 2, "parameters": "{\"speed\":1}"}]}]},
                   "singular_api_secret": "s3cret", "unknown_key": [1, 2]},
      "ad_networks": [{"ad_network_id": 17, "keyword": "pebblin", "title": "Pebblin Ads",
                       "settings": {"enabled": true, "key1": "app", "max_panel_attempts": 4}}],
      "extra": {"ignored": true}
    })");
    // Has to stop the test: the lines below dereference the optional.
    ASSERT_TRUE(data);
    EXPECT_EQ(data->info.bundle_id, "com.pebblin.slidehaul");
    EXPECT_EQ(data->info.production_app_id, "42");
    EXPECT_EQ(data->info.country, "DE");
    ASSERT_EQ(data->ads.size(), 1u);
    EXPECT_EQ(data->ads[0].keyword, "between_scenes");
    EXPECT_EQ(data->ads[0].location_id, 7);
    ASSERT_EQ(data->ads[0].ad.size(), 1u);
    const auto& ad = data->ads[0].ad[0];
    EXPECT_EQ(ad.campaign_id, 3);
    EXPECT_EQ(ad.ad_id, 9);
    EXPECT_EQ(ad.ad_network_id, 17);
    EXPECT_EQ(ad.fill_rate, 60);
    EXPECT_EQ(ad.priority, 2);
    EXPECT_TRUE(ad.enabled);
    EXPECT_EQ(ad.key_no_comp, "knc");
    EXPECT_EQ(ad.type, "interstitial");
    EXPECT_TRUE(data->settings.ads_enabled);
    EXPECT_EQ(data->settings.first_ad_delay, 45);
    EXPECT_DOUBLE_EQ(data->settings.ledgerly_init_amount, 0.25);
    ASSERT_EQ(data->settings.ad_priorities.size(), 1u);
    EXPECT_EQ(data->settings.ad_priorities[0].ad_networks, (std::vector<int32_t>{7, 17}));
    // The field is optional, and an unset one compares unequal to any text, so this also checks
    // that it was set.
    EXPECT_EQ(data->settings.ab_tests.enabled_countries, "DE;AT");
    ASSERT_EQ(data->settings.ab_tests.tests.size(), 1u);
    EXPECT_DOUBLE_EQ(data->settings.ab_tests.tests[0].percentage, 0.5);
    EXPECT_EQ(data->settings.ab_tests.tests[0].variants[0].parameters, "{\"speed\":1}");
    EXPECT_EQ(data->settings.singular_api_secret, "s3cret");
    ASSERT_EQ(data->ad_networks.size(), 1u);
    EXPECT_EQ(data->ad_networks[0].settings.key1, "app");
    EXPECT_EQ(data->ad_networks[0].settings.max_panel_attempts, 4);
    // Only max_panel_attempts is given for this network. A sibling that is absent keeps -1 even
    // though the settings record itself exists.
    EXPECT_EQ(data->ad_networks[0].settings.max_banner_attempts, -1);
}

TEST(AppConfigData, MissingKeysKeepTheirDefaults) {
    // Network 7 has an empty settings record and network 4 has none; both must end up with the
    // same defaults.
    auto data = Parse(R"({"info": {}, "settings": {}, "ad_networks": [{"ad_network_id": 7, "settings": {}}, {"ad_network_id": 4}]})");
    ASSERT_TRUE(data);
    EXPECT_TRUE(data->ads.empty());
    EXPECT_DOUBLE_EQ(data->settings.ga_track_amount, 1.0);
    EXPECT_FLOAT_EQ(data->settings.ad_reward_time, 10.0f);
    EXPECT_EQ(data->settings.ledgerly_max_events, 0);
    EXPECT_FALSE(data->settings.ads_enabled);
    EXPECT_TRUE(data->settings.ad_priorities.empty());
    // Unset must stay distinct from an empty text: the A/B assignment lets every country in when
    // the list is unset and none when it is empty.
    EXPECT_FALSE(data->settings.ab_tests.enabled_countries.has_value());
    EXPECT_TRUE(data->settings.ab_tests.tests.empty());
    for (const auto& network : data->ad_networks) {
        const auto& s = network.settings;
        // The default is -1 and not 0, so a reader can tell an absent limit from a limit of zero.
        for (int32_t attempts : {s.max_interstitial_attempts, s.max_interstitial_video_attempts,
                                 s.max_rewarded_video_attempts, s.max_panel_attempts, s.max_banner_attempts}) {
            EXPECT_EQ(attempts, -1) << network.ad_network_id;
        }
    }
}

TEST(AppConfigData, NullValuesCountAsMissing) {
    // Null is treated like an absent key for plain values, lists and nested records alike: the
    // amount stays 1.0 and the list stays empty. The required info and settings are the exception,
    // because absent there means refused.
    auto data = Parse(R"({"info": {"country": null}, "ads": null, "settings": {"ga_track_amount": null, "ab_tests": null}})");
    ASSERT_TRUE(data);
    EXPECT_EQ(data->info.country, "");
    EXPECT_TRUE(data->ads.empty());
    EXPECT_DOUBLE_EQ(data->settings.ga_track_amount, 1.0);
}

TEST(AppConfigData, RefusesDocumentsItCannotRead) {
    struct Case {
        const char* name;
        std::string text;
        const char* error_has;
    };
    // Numbers are not bent to fit: "60" is text, 1.5 is not rounded, 9999999999 exceeds the 32-bit
    // maximum of 2147483647, and 1 is no flag. The error has to give the path of the bad value,
    // down to list positions such as ads[0].ad[0].fill_rate.
    const Case cases[] = {
        {"empty", "", "parse error"},
        {"truncated", R"({"info": {"bundle_id": "com.pebblin.slidehaul"}, "settings": {"ads_ena)", "parse error"},
        {"html", "<html><body>404</body></html>", "parse error"},
        {"array", "[1, 2]", "not a JSON object"},
        {"no info", R"({"settings": {}})", "no info"},
        {"null info", R"({"info": null, "settings": {}})", "no info"},
        {"no settings", R"({"info": {}})", "no settings"},
        {"text for a number", R"({"info": {}, "settings": {"first_ad_delay": "60"}})", "settings.first_ad_delay"},
        {"fraction for an int", R"({"info": {}, "settings": {"next_ad_delay": 1.5}})", "settings.next_ad_delay"},
        {"int out of range", R"({"info": {}, "settings": {"next_ad_delay": 9999999999}})", "settings.next_ad_delay"},
        {"number for a flag", R"({"info": {}, "settings": {"ads_enabled": 1}})", "settings.ads_enabled"},
        {"object for a list", R"({"info": {}, "settings": {}, "ads": {}})", "ads is not a list"},
        {"bad list entry", R"({"info": {}, "settings": {}, "ads": [{"ad": [{"fill_rate": "x"}]}]})", "ads[0].ad[0].fill_rate"},
        {"text for a record", R"({"info": "x", "settings": {}})", "info is not an object"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Parse(c.text, &error)) << c.name;
        // Only a fragment is compared, so the parser's own wording may change while the reason or
        // path stays checked.
        EXPECT_NE(error.find(c.error_has), std::string::npos) << c.name << ": " << error;
    }
}

TEST(AppConfigData, ErrorsNeverQuoteTheDocument) {
    // One document breaks off inside the secret and the other has it without quotes, so the parser
    // stumbles right at the secret. AppConfig logs the error text, and a message quoting the
    // offending input would carry the secret into the log.
    for (const std::string& text : {std::string(R"({"info": {}, "settings": {"singular_api_secret": "TOPSECRET)"),
                                    std::string(R"({"info": {}, "settings": {"singular_api_secret": TOPSECRET}})")}) {
        std::string error;
        EXPECT_FALSE(Parse(text, &error));
        // Dropping the message altogether is no way out: the failure must still be explained.
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(error.find("TOPSECRET"), std::string::npos) << error;
    }
}

TEST(AppConfigData, WholeNumbersWrittenAsFractionsAreAccepted) {
    // 60.0 has no fractional part and fits an int, unlike the 1.5 refused above. The other way
    // round, a whole 1 is fine for a floating-point field.
    auto data = Parse(R"({"info": {}, "settings": {"first_ad_delay": 60.0, "ledgerly_init_amount": 1}})");
    ASSERT_TRUE(data);
    EXPECT_EQ(data->settings.first_ad_delay, 60);
    EXPECT_DOUBLE_EQ(data->settings.ledgerly_init_amount, 1.0);
}

TEST(AppConfigData, TheShippedCopyParsesWithTheGamesLocationsAndNetworks) {
    std::ifstream file(std::string(SLIDEHAUL_CONTENT_DIR) + "/app_config.android");
    ASSERT_TRUE(file);
    std::stringstream text;
    text << file.rdbuf();
    std::string error;
    // Calls the parser directly to keep the error, which the next line prints if the content file
    // can't be read.
    auto data = AppConfigData::Parse(text.str(), &error);
    ASSERT_TRUE(data) << error;
    EXPECT_TRUE(data->settings.ads_enabled);
    // The locations the game's placements ask for.
    for (const char* keyword : {"between_scenes", "double_coins", "tool_unlock", "not_enough_coins", "reward_coins",
                                "start_panel", "main_map_panel", "map_panel"}) {
        // Set by the inner loop; a keyword that no location carries would otherwise pass without a
        // single check.
        bool found = false;
        for (const auto& location : data->ads) {
            if (location.keyword != keyword) continue;
            found = true;
            // An empty list would skip the checks on networks and keys below.
            EXPECT_FALSE(location.ad.empty()) << keyword;
            for (const auto& ad : location.ad) {
                bool network_configured = false;
                for (const auto& network : data->ad_networks) {
                    // One enabled network with the ad's id is enough. A network that is listed but
                    // switched off does not count, since its ads could not be shown.
                    network_configured |= network.ad_network_id == ad.ad_network_id && network.settings.enabled;
                }
                EXPECT_TRUE(network_configured) << keyword << " network " << ad.ad_network_id;
                EXPECT_FALSE(ad.key.empty()) << keyword;
            }
        }
        EXPECT_TRUE(found) << keyword;
    }
    // The content file is plain JSON that goes out with the game, so it must not contain the
    // secret.
    EXPECT_TRUE(data->settings.singular_api_secret.empty());
}
