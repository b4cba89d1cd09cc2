// Start-up of the orchestrator: waiting for the configuration and the
// privacy answers, services per network, locations and units, timers, and
// documents that lack parts.
#include "tests/ads/AdsFixture.h"

#include "ads/AdData.h"
#include "ads/AdLocation.h"
#include "ads/AdService.h"
#include "tests/ads/TestAdService.h"

using Pebblin::AdData;
using Pebblin::AdReporting;
using Pebblin::AdService;
using Pebblin::AdServices;
using Pebblin::AppConfig;
using Pebblin::SavedData;
using slidehaul_test::TestAdService;

namespace {

class AdServicesConfigTest : public slidehaul_test::AdsFixture {};

// No document is installed, so ten frames pass without leaving the loading state. ShowAd must
// return false and also drop its callback, since a caller told "no" does not expect to be called
// later.
TEST_F(AdServicesConfigTest, NothingShowsBeforeTheConfigurationIsRead) {
    AdServices::Init();
    EXPECT_EQ(AdServices::state, AdServices::STATE_LOADING_CONFIG);
    bool called = false;
    for (int i = 0; i < 10; ++i) Frame();
    for (const auto* k : Pebblin::AdLocation::all_locations) EXPECT_FALSE(AdServices::CanShowAd(*k)) << k->keyword;
    EXPECT_FALSE(AdServices::ShowAd("double_coins", [&](bool) { called = true; }));
    Frame();
    EXPECT_FALSE(called);
    EXPECT_EQ(AdServices::state, AdServices::STATE_LOADING_CONFIG);
    EXPECT_TRUE(platform::CallRecorder::Calls().empty()) << "no network is touched";
}

// Start-up is spread over frames. The first reads the configuration and starts the services, the
// second asks for the units, and by the third they have reported loaded. Code that expects an ad
// to be ready must allow for all three.
TEST_F(AdServicesConfigTest, LoadingStartsTheFrameAfterEnabling) {
    Install(BaseDocument());
    AdServices::Init();
    Frame();
    EXPECT_EQ(AdServices::state, AdServices::STATE_ENABLED);
    EXPECT_TRUE(Logged("AdServices.ReadAppConfig 3"));
    EXPECT_TRUE(Logged("Initializing AdServices with age over False, age 1, data False"));
    EXPECT_EQ(Calls("Init"), (std::vector<std::string>{"ads.7.Init(app-7)", "ads.17.Init(app-17)"}));
    EXPECT_TRUE(Calls("Load").empty()) << "the frame that reads the configuration loads nothing";
    Frame();
    // The order is checked as well as the content: both video units are requested before the
    // interstitial, though the first video and the interstitial belong to the same network.
    EXPECT_EQ(Calls("Load"), (std::vector<std::string>{"ads.7.Load(video, rv7)", "ads.17.Load(video, rv17)",
                                                       "ads.7.Load(interstitial, is7)"}));
    Frame();
    for (AdData* unit : AdServices::unique_ads) EXPECT_EQ(unit->state, AdData::STATE_LOADED) << unit->key;
    // Still the three requests of the frame before: a unit that is loaded or loading is not
    // requested again.
    EXPECT_EQ(Calls("Load").size(), 3u) << "loaded units are not asked for again";
}

TEST_F(AdServicesConfigTest, TheSocialKitMustBeReadyBeforeTheConfigurationIsRead) {
    bool ready = false;
    // The hook is asked again on later frames, so the kit may become ready at any point after
    // Init. Until then the document waits unread, although it is already installed.
    AdServices::social_kit_initialized = [&] { return ready; };
    Install(BaseDocument());
    AdServices::Init();
    Frame();
    Frame();
    EXPECT_EQ(AdServices::state, AdServices::STATE_LOADING_CONFIG);
    EXPECT_FALSE(AdServices::ad_services_initialized);
    ready = true;
    Frame();
    EXPECT_EQ(AdServices::state, AdServices::STATE_ENABLED);
    // The hook is static and its lambda refers to a local variable, so it must not outlive this
    // test.
    AdServices::social_kit_initialized = nullptr;
}

// Each row takes the full base document and removes or switches off one part, so a failure points
// to that part. Every one of them must end in the disabled state after a single frame, with no
// show and no callback.
TEST_F(AdServicesConfigTest, DocumentsThatLackPartsLeaveAdsOffWithoutHarm) {
    struct Case {
        const char* name;
        nlohmann::json document;
    };
    nlohmann::json empty_settings = BaseDocument();
    empty_settings["settings"] = nlohmann::json::object();
    nlohmann::json ads_off = BaseDocument();
    ads_off["settings"]["ads_enabled"] = false;
    nlohmann::json no_networks = BaseDocument();
    no_networks.erase("ad_networks");
    nlohmann::json no_locations = BaseDocument();
    no_locations.erase("ads");
    nlohmann::json network_without_settings = BaseDocument();
    // The loop variable is a reference, so the erase changes the document itself and not a copy of
    // the entry.
    for (auto& n : network_without_settings["ad_networks"]) n.erase("settings");
    nlohmann::json location_without_ads = BaseDocument();
    for (auto& l : location_without_ads["ads"]) l.erase("ad");
    const Case cases[] = {{"settings record empty", empty_settings},
                          {"ads switched off", ads_off},
                          {"no ad_networks", no_networks},
                          {"no ads", no_locations},
                          {"networks without settings", network_without_settings},
                          {"locations without ad entries", location_without_ads}};
    for (const Case& c : cases) {
        // Disabled is final until the services are reset, so without this the second row would
        // inherit the result of the first.
        ResetAds();
        Install(c.document);
        AdServices::Init();
        Frame();
        EXPECT_EQ(AdServices::state, AdServices::STATE_DISABLED) << c.name;
        EXPECT_FALSE(AdServices::CanShowAd("double_coins")) << c.name;
        // The callback fails the test by itself if it runs, in this frame or the next.
        EXPECT_FALSE(AdServices::ShowAd("double_coins", [](bool) { ADD_FAILURE() << "called back"; }));
        Frame();
        EXPECT_EQ(AdServices::state, AdServices::STATE_DISABLED) << c.name << ": final for the process";
    }
}

// A missing settings record is not the same as an empty one. The empty record of the test above
// installs and turns ads off; here the parse fails, nothing is installed, and the state stays at
// loading, so a later document could still be read.
TEST_F(AdServicesConfigTest, ADocumentWithoutSettingsIsNeverReadSoAdsWait) {
    // Such a document does not install: the orchestrator keeps waiting.
    nlohmann::json doc = BaseDocument();
    doc.erase("settings");
    std::string error;
    EXPECT_FALSE(Pebblin::AppConfigData::Parse(doc.dump(), &error));
    AdServices::Init();
    Frame();
    EXPECT_EQ(AdServices::state, AdServices::STATE_LOADING_CONFIG);
    EXPECT_FALSE(AdServices::CanShowAd("double_coins"));
}

TEST_F(AdServicesConfigTest, ServicesOnlyForKnownEnabledNetworksOncePerId) {
    nlohmann::json doc = BaseDocument();
    // Seven entries lead to two services. Network 7 appears twice but is created once, and network
    // 4 is the other. The rest are switched off or have no class to create.
    doc["ad_networks"] = {Network(7, "IronSource"),
                          Network(7, "IronSource second", {{"max_rewarded_video_attempts", 2}}),
                          Network(17, "Pebblin", {{"enabled", false}}),
                          Network(1, "Chartboost"),   // a wrapper name, but no class here
                          Network(2, "InMobi"),       // no wrapper name
                          Network(100, "Test ads"),
                          Network(4, "Kidoz")};
    Install(doc);
    AdServices::Init();
    Frame();
    ASSERT_EQ(AdServices::ad_services.size(), 2u);
    EXPECT_EQ(AdServices::ad_services[0]->service_id, 7);
    EXPECT_EQ(AdServices::ad_services[1]->service_id, 4);
    EXPECT_EQ(AdServices::ad_services[0]->title, "IronSource second") << "the second entry passes its data on";
    // The later entry for an id wins: title and attempt limit come from the second record although
    // the service was created for the first.
    EXPECT_EQ(AdServices::ad_services[0]->max_rewarded_video_attempts, 2);
    EXPECT_EQ(Calls("Init").size(), 2u) << "the existing service is not started again";

    // Units of network 17 have no service: they leave the unit list, and
    // their location is never a candidate.
    ASSERT_EQ(AdServices::unique_ads.size(), 2u);
    for (AdData* u : AdServices::unique_ads) EXPECT_EQ(u->ad_network_id, 7);
    EXPECT_EQ(AdServices::ad_locations.size(), 3u);
    // The limit of the second entry reaches the unit as well, which shows that units take it from
    // the service after both entries have been applied.
    EXPECT_EQ(AdServices::unique_ads[0]->max_attempts, 2);
}

// A unit is identified by network, key and type together. The video "rv" is shared by the first
// two locations, while the interstitial with the same key becomes a second unit. Sharing means one
// load serves both locations, and a show at one uses it up for the other.
TEST_F(AdServicesConfigTest, OneUnitServesEveryLocationWithItsNetworkKeyAndType) {
    nlohmann::json doc = BaseDocument();
    doc["ads"] = {Location("double_coins", {Ad(7, "video", "rv"), Ad(7, "video", "off", 100, 1, false)}, 1),
                  Location("tool_unlock", {Ad(7, "video", "rv")}, 2),
                  Location("reward_coins", {Ad(7, "interstitial", "rv")}, 3)};
    Install(doc);
    AdServices::Init();
    Frame();
    ASSERT_EQ(AdServices::ad_locations.size(), 3u) << "disabled entries make no location";
    ASSERT_EQ(AdServices::unique_ads.size(), 2u);
    AdData* video = AdServices::unique_ads[0];
    EXPECT_EQ(AdServices::ad_locations[0]->ad, video);
    EXPECT_EQ(AdServices::ad_locations[1]->ad, video);
    EXPECT_EQ(video->ad_location, AdServices::ad_locations[1]) << "the unit remembers the location configured last";
    EXPECT_EQ(video->key_no_comp, "rv_nc");
    EXPECT_EQ(AdServices::ad_locations[2]->ad->type, "interstitial");
    // The service lists its two units once each, although three locations point to them.
    EXPECT_EQ(AdServices::ad_services[0]->ads.size(), 2u);
    EXPECT_EQ(AdServices::ad_locations[0]->keyword.keyword, "double_coins");
    EXPECT_EQ(AdServices::ad_locations[0]->ad_id, 47);
    EXPECT_EQ(AdServices::ad_locations[0]->campaign_id, 5);
}

TEST_F(AdServicesConfigTest, AServiceThatFailsToStartIsLeftOutAndTheRestGoOn) {
    // Registers a test service under an id that has no class of its own by default, and lets its
    // Init throw.
    TestAdService::RegisterAs(1, {.throw_on_init = true});
    nlohmann::json doc = BaseDocument();
    // The failing network comes first on purpose: the one after it can only start if the exception
    // is caught for each service and not around the whole loop.
    doc["ad_networks"] = {Network(1, "Boom"), Network(7, "IronSource")};
    Install(doc);
    AdServices::Init();
    Frame();
    ASSERT_EQ(AdServices::ad_services.size(), 1u);
    EXPECT_EQ(AdServices::ad_services[0]->service_id, 7);
    EXPECT_EQ(AdServices::state, AdServices::STATE_ENABLED);
    // The log names the network by its configured title, "Boom", while the error report uses the
    // name that goes with the id.
    EXPECT_TRUE(Logged("Failed to add ad service ID: Boom with error: init exploded"));
    bool reported = false;
    for (const auto& r : AdReporting::Recorded())
        if (r.kind == "error" && r.fields == std::vector<std::string>{"ads", "ads_chartboost", "ads_failed_init", "init exploded"})
            reported = true;
    EXPECT_TRUE(reported);
}

TEST_F(AdServicesConfigTest, TimersComeFromTheSettings) {
    nlohmann::json doc = BaseDocument();
    doc["settings"]["first_ad_delay"] = 30;
    doc["settings"]["next_ad_delay"] = 45;
    doc["settings"]["forced_video_ad_interval"] = 300;
    Install(doc);
    AdServices::Init();
    // Before the document is read the delays hold their defaults of 90 and 600 seconds; the frame
    // that reads it replaces them with 45 and 300.
    EXPECT_EQ(AdServices::next_ad_delay, 90);
    EXPECT_EQ(AdServices::forced_location_delay, 600);
    Frame();
    // The running timers start at their full configured length. The frame that reads the settings
    // does not yet take its own time off them, so the values compare exactly.
    EXPECT_EQ(AdServices::forced_ads_timeout, 30.0);
    EXPECT_EQ(AdServices::next_ad_delay, 45);
    EXPECT_EQ(AdServices::forced_location_delay, 300);
    // The branch-end timer starts at the whole forced interval, so the first such ad has to wait
    // for it too.
    EXPECT_EQ(AdServices::forced_location_branch_end_timeout, 300.0);
}

TEST_F(AdServicesConfigTest, KidsProtectionLeavesOutNetworksThatDoNotAllowTheOtherMode) {
    // Stored before Init, which is where the flag is read: it is already set before the first
    // frame runs.
    SavedData::SetInt("age_over_kids_protection_limit", 1);
    nlohmann::json doc = BaseDocument();
    // With the stored flag set, a network whose entry has allow_no_comp false gets no service, so
    // network 7 drops out and 17 remains.
    doc["ad_networks"] = {Network(7, "IronSource", {{"allow_no_comp", false}}), Network(17, "Pebblin")};
    Install(doc);
    AdServices::Init();
    EXPECT_TRUE(AdServices::age_over_kids_protection_limit);
    Frame();
    ASSERT_EQ(AdServices::ad_services.size(), 1u);
    EXPECT_EQ(AdServices::ad_services[0]->service_id, 17);
    // One frame requests the ads and the next has them loaded; a check right after the first frame
    // would find nothing to show.
    Frame();
    Frame();
    EXPECT_TRUE(AdServices::CanShowAd("double_coins"));
    EXPECT_FALSE(AdServices::CanShowAd("between_scenes")) << "only network 7 had an interstitial";
}

// Consent holds only together with the age flag. In the first row a stored 1 beside an age flag of
// 0 turns into no consent, and that 0 is written back. In the third row the privacy setters are
// not allowed, so the stored 1 stays although the value in use is false.
TEST_F(AdServicesConfigTest, StoredPrivacyAnswersAndTheRulesApplied) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, int>> stored;
        nlohmann::json settings;
        bool wait_for_privacy;
        bool age_over, consent;
        int age;
        int stored_consent;   // -1: not stored
    };
    const Case cases[] = {
        {"consent needs the age flag", {{"gave_consent_to_collect_data", 1}, {"age_over_kids_protection_limit", 0}}, {}, true,
         false, false, 1, 0},
        {"consent kept over the limit", {{"gave_consent_to_collect_data", 1}, {"age_over_kids_protection_limit", 1}, {"age_privacy", 14}},
         {}, true, true, true, 14, 1},
        {"not stored without the privacy setters", {{"gave_consent_to_collect_data", 1}}, {}, false, false, false, 1, 1},
        {"the document overrides age and data",
         {{"gave_consent_to_collect_data", 1}, {"age_over_kids_protection_limit", 1}, {"age_privacy", 14}},
         {{"override_privacy_comp", true}, {"override_age_settings", true}, {"override_data_settings", true}},
         true, false, false, 1, 1},
    };
    for (const Case& c : cases) {
        ResetAds();
        // Saved answers outlast a reset of the services, so each row clears the keys before
        // storing its own.
        for (const char* key : {"age_over_kids_protection_limit", "gave_consent_to_collect_data", "age_privacy", "privacy_settings_collected"})
            SavedData::DeleteKey(key);
        for (const auto& [key, value] : c.stored) SavedData::SetInt(key, value);
        nlohmann::json doc = BaseDocument();
        // Rows without extra settings hold a null value, which cannot be merged into an object, so
        // they are skipped.
        if (c.settings.is_object()) doc["settings"].update(c.settings);
        Install(doc);
        // Must come before Init, which decides there whether to wait. Passing false means that the
        // collected report alone ends the wait.
        if (c.wait_for_privacy) AdServices::WaitForPrivacySettings(false);
        AdServices::Init();
        AdServices::PrivacySettingsCollected();
        Frame();
        EXPECT_EQ(AdServices::state, AdServices::STATE_ENABLED) << c.name;
        EXPECT_EQ(AdServices::age_over_kids_protection_limit, c.age_over) << c.name;
        EXPECT_EQ(AdServices::consent_to_collect_data, c.consent) << c.name;
        EXPECT_EQ(AdServices::user_age, c.age) << c.name;
        EXPECT_EQ(SavedData::GetInt("gave_consent_to_collect_data", -1), c.stored_consent) << c.name;
    }
}

// With true, two things must happen before the configuration is read: the answers are reported as
// collected, and UnlockPrivacyInit is called. Either frame before that leaves the state waiting,
// although the document is installed from the start.
TEST_F(AdServicesConfigTest, WaitingForThePrivacyAnswers) {
    Install(BaseDocument());
    AdServices::WaitForPrivacySettings(true);
    EXPECT_TRUE(Logged("AdServices.WaitForPrivacySettings: Initialized successfully!"));
    AdServices::Init();
    EXPECT_EQ(AdServices::state, AdServices::STATE_WAITING_FOR_PRIVACY_SETTINGS);
    Frame();
    EXPECT_EQ(AdServices::state, AdServices::STATE_WAITING_FOR_PRIVACY_SETTINGS) << "no answers yet";
    AdServices::SetAgeOverKidsProtectionLimit(true);
    AdServices::SetUserAge(15);
    AdServices::SetDataCollectionConsent(true);
    AdServices::PrivacySettingsCollected();
    // The answers are already saved at this point, while the services are still locked, so they do
    // not depend on the unlock.
    EXPECT_EQ(SavedData::GetInt("age_over_kids_protection_limit", -1), 1);
    EXPECT_EQ(SavedData::GetInt("age_privacy", -1), 15);
    EXPECT_EQ(SavedData::GetInt("gave_consent_to_collect_data", -1), 1);
    EXPECT_EQ(SavedData::GetInt("privacy_settings_collected", -1), 1);
    Frame();
    EXPECT_EQ(AdServices::state, AdServices::STATE_WAITING_FOR_PRIVACY_SETTINGS) << "locked";
    AdServices::UnlockPrivacyInit();
    Frame();
    EXPECT_EQ(AdServices::state, AdServices::STATE_ENABLED);
    EXPECT_TRUE(AdServices::consent_to_collect_data);
    EXPECT_EQ(AdServices::user_age, 15);

    // Asking for the wait after the services have started is too late; the call only logs that it
    // failed.
    AdServices::WaitForPrivacySettings(false);
    EXPECT_TRUE(Logged("AdServices.WaitForPrivacySettings: Failed to initialize."));
}

// Without an earlier WaitForPrivacySettings the setters are closed: the values in use keep their
// defaults, with an age of 1, and nothing is written to storage.
TEST_F(AdServicesConfigTest, PrivacySettersDoNothingUnlessAllowed) {
    AdServices::Init();
    AdServices::SetAgeOverKidsProtectionLimit(true);
    AdServices::SetDataCollectionConsent(true);
    AdServices::SetUserAge(30);
    AdServices::PrivacySettingsCollected();
    EXPECT_FALSE(AdServices::age_over_kids_protection_limit);
    EXPECT_FALSE(AdServices::consent_to_collect_data);
    EXPECT_EQ(AdServices::user_age, 1);
    EXPECT_FALSE(AdServices::is_privacy_settings_collected);
    EXPECT_FALSE(SavedData::HasKey("age_privacy"));
    EXPECT_FALSE(SavedData::HasKey("privacy_settings_collected"));
}

}  // namespace
