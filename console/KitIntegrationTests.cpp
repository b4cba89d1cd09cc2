/*
 * Answers the four questions of the base class for each kit by reading state that other parts of
 * the program keep: the component registry, the app settings, the wrappers and the ad services.
 * The checks start nothing themselves, so a kit that comes up late simply passes on a later
 * attempt. Configuration checks also append the ids to show, relying on the base run to clear the
 * list beforehand. An exception thrown by a check is left to the controller, which turns it into a
 * failed result.
 */
#include "console/KitIntegrationTests.h"

#include <stdexcept>

#include "ads/AdData.h"
#include "ads/AdService.h"
#include "ads/AdServices.h"
#include "ads/KidozWrapper.h"
#include "analytics/FacebookWrapper.h"
#include "analytics/FirebaseWrapper.h"
#include "analytics/SingularWrapper.h"
#include "console/ConsoleText.h"
#include "console/IntegrationTestRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/native/analytics/SimulatedAnalyticsKits.h"
#include "services/AppConfig.h"

namespace Pebblin {

using Utils::Debug::Console::ConsoleText;

bool ComponentsPresent(std::initializer_list<const char*> names) {
    bool all = true;
    // The lookup stands left of &&, so each name is looked up even after one was missing.
    for (const char* name : names) all = IntegrationTestRegistry::HasComponent(name) && all;
    return all;
}

bool ComponentsPresentInOrder(std::initializer_list<const char*> names) {
    for (const char* name : names) {
        if (IntegrationTestRegistry::HasComponent(name)) continue;
        // Only the first gap is logged: if both names of the own ad network were missing, the log
        // would show just "Pebblin.PebblinWrapper".
        platform::Log::Info(name);
        return false;
    }
    return true;
}

bool AdServiceEnabled(int service_id) {
    // Null ads and ads without a service are skipped, and one enabled ad unit is enough. A service
    // that no ad unit in this list uses counts as not enabled.
    for (const AdData* ad : AdServices::unique_ads)
        if (ad && ad->ad_service && ad->ad_service->service_id == service_id && ad->ad_service->state == AdService::STATE_ENABLED)
            return true;
    return false;
}

// Facebook ---------------------------------------------------------------

bool FacebookTest::CheckIfConfigsWereLoaded() {
    // The id shown comes from the wrapper, but the verdict comes from the app settings. The check
    // can therefore pass with no id listed while the wrapper doesn't exist yet.
    if (FacebookWrapper::instance && !FacebookWrapper::instance->app_id.empty()) network_ids.push_back(FacebookWrapper::instance->app_id);
    return !AppConfig::settings.fb_app_id.empty();
}

bool FacebookTest::CheckIfPackagesInitialised() { return platform::SimulatedFacebookKit::IsInitialized(); }

// Firebase ---------------------------------------------------------------

FirebaseAnalyticsTest::FirebaseAnalyticsTest() : IntegrationTest("Firebase Analytics") {
    // The flag stands in both lists, so the flag check passes and the flag gets a passed row in
    // the controller's summary.
    scripting_define_symbols = {"GEN_FIREBASE_ANALYTICS"};
    needed_scripting_symbols = {"GEN_FIREBASE_ANALYTICS"};
}

bool FirebaseAnalyticsTest::CheckIfPackagesWereAdded() {
    return ComponentsPresent({"Pebblin.FirebaseWrapper", "Firebase.Analytics.FirebaseAnalytics"});
}

bool FirebaseAnalyticsTest::CheckIfPackagesInitialised() { return FirebaseWrapper::firebase_initialized; }

// Kidoz ------------------------------------------------------------------

bool KidozTest::CheckIfPackagesWereAdded() { return ComponentsPresent({"Pebblin.KidozWrapper", "KidozSDK.Kidoz"}); }

bool KidozTest::CheckIfConfigsWereLoaded() {
    const KidozWrapper* kidoz = nullptr;
    // The cast is part of the search: a service with this id but of another type is passed over,
    // and the loop goes on to the next.
    for (const AdService* service : AdServices::ad_services)
        if (service && service->service_id == AdService::SERVICE_KIDOZ)
            if ((kidoz = dynamic_cast<const KidozWrapper*>(service))) break;
    if (!kidoz) return false;
    if (!kidoz->dev_id.empty()) network_ids.push_back(kidoz->dev_id);
    // The security token is a secret: shown as a mask that says nothing of it.
    if (!kidoz->token.empty()) network_ids.push_back(ConsoleText::Mask(kidoz->token));
    // Both values are required. Whatever was found is already in network_ids, but the base class
    // prints the ids only when this check passes.
    return !kidoz->dev_id.empty() && !kidoz->token.empty();
}

bool KidozTest::CheckIfPackagesInitialised() { return AdServiceEnabled(AdService::SERVICE_KIDOZ); }

// Singular ---------------------------------------------------------------

SingularTest::SingularTest() : IntegrationTest("Singular") {
    scripting_define_symbols = {"GEN_SINGULAR"};
    needed_scripting_symbols = {"GEN_SINGULAR"};
}

bool SingularTest::CheckIfPackagesWereAdded() { return ComponentsPresent({"Pebblin.SingularWrapper", "SingularSDK"}); }

bool SingularTest::CheckIfConfigsWereLoaded() {
    const std::string& secret = AppConfig::settings.singular_api_secret;
    const std::string& key = AppConfig::settings.singular_api_key;
    // The secret is masked because the row's text is shown in the console; the key is listed as it
    // is.
    if (!secret.empty()) network_ids.push_back(ConsoleText::Mask(secret));
    if (!key.empty()) network_ids.push_back(key);
    return !secret.empty() && !key.empty();
}

bool SingularTest::CheckIfPackagesInitialised() { return SingularWrapper::initialized; }

// Own ad network ---------------------------------------------------------

bool PebblinAdsTest::CheckIfPackagesWereAdded() { return ComponentsPresentInOrder({"Pebblin.PebblinWrapper", "PebblinAds"}); }

// Flags and configuration keep the base class's true, so this test depends only on the two
// components and on an enabled ad unit.
bool PebblinAdsTest::CheckIfPackagesInitialised() { return AdServiceEnabled(AdService::SERVICE_PEBBLIN); }

// Dummy ------------------------------------------------------------------

DummyTest::DummyTest() : IntegrationTest("Dummy Test") {
    scripting_define_symbols = {"GEN_DEBUG"};
    needed_scripting_symbols = {"GEN_DEBUG"};
}

bool DummyTest::CheckIfPackagesWereAdded() {
    // This is the first check of a run, so the exception ends the whole run before any row is
    // returned. The controller then shows a failed title with the exception's text.
    if (platform::Time::unscaled_time < THROWS_UNTIL) throw std::runtime_error("Test exception");
    return true;
}

bool DummyTest::CheckIfConfigsWereLoaded() {
    // With an id in the list, the passing configuration row always carries its "Network Ids:"
    // part.
    network_ids.push_back("HSEVN YOG!");
    return true;
}

// If the controller starts near time zero, attempts fall at about 5, 15 and 35 seconds: the first
// throws, the second fails here and the third passes. This test alone therefore holds back a
// complete pass until the third attempt.
bool DummyTest::CheckIfPackagesInitialised() { return platform::Time::unscaled_time > INITIALISED_AFTER; }

}  // namespace Pebblin
