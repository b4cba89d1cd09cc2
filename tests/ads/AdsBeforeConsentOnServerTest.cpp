// The running game against the local services server on a first launch
// whose ads wait for the privacy answers: nothing of the ad networks is
// started, loaded or shown and no ad event leaves before the answer, as the
// call recorder and the server's request log show; once answered, the
// mediation network gets the consent and child-directed values before its
// kit starts, and ads load and report.
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "ads/AdServices.h"
#include "app/Runtime.h"
#include "levelflow/MapType.h"
#include "platform/core/Log.h"
#include "platform/native/CallRecorder.h"
#include "platform/net/Http.h"
#include "platform/physics/Physics.h"
#include "services/SavedData.h"
#include "tests/store/TempDir.h"
#include "tests/tools/LocalServices.h"
#include "tools/services/ServicesServer.h"

namespace {

using nlohmann::json;
using platform::CallRecorder;
using Pebblin::AdServices;

// Runs the whole game runtime against a services server on this machine, with the ads told at
// launch to wait for the privacy answers. Launch starts the runtime and the first scene, Seconds
// steps it, Answer plays the player's reply, and Relaunch starts over on the same data directory.
// The checks then read the static call recorder for what the kits were told and in which order,
// and the server's request list for what was sent out.
class AdsBeforeConsentOnServer : public ::testing::Test {
protected:
    static constexpr float DT = 1.0f / 60.0f;

    void SetUp() override {
        platform::Log::SetEcho(false);
        std::string error;
        ASSERT_TRUE(slidehaul_test::StartLocalServices(server, root.Path(), slidehaul_test::ShippedAppConfig(), true, &error))
            << error;
        slidehaul_test::WriteLocalServicesSettings(server, root.File("settings.json"));
    }
    void TearDown() override {
        // started is set once Start has succeeded, so a launch that fails there is not shut down
        // here.
        if (started) app::Runtime::Shutdown();
        server.Stop();
    }
    // A launch on the data directory; the ads wait for the answers, as the
    // start screen asks them to on a first launch.
    void Launch() {
        // The ad state is static and outlives a runtime, so Reset clears what the last launch
        // left, and the request to wait has to follow it and precede Start.
        AdServices::Reset();
        AdServices::WaitForPrivacySettings(false);
        platform::RegisterPhysicsTypes();
        app::RuntimeOptions o;
        o.data_dir = root.File("data");
        o.settings_file = root.File("settings.json");
        ASSERT_TRUE(app::Runtime::Start(o));
        started = true;
        platform::Physics::InstallPicker();
        // Calls from earlier launches and from the start itself are dropped, so the tests can
        // check what follows by index.
        CallRecorder::Clear();
        ASSERT_TRUE(app::Runtime::LoadFirstScene(std::to_string(levelflow::MAP_TYPE::SUBURBS)));
    }
    void Relaunch() {
        app::Runtime::Shutdown();
        started = false;
        Launch();
    }
    void Seconds(double s) {
        // DT as a float is slightly above 1/60, so the cast gives 479 steps for 8 s. Steps can run
        // faster than real time; the wait on each sixth one gives the server's replies time to
        // arrive.
        for (int i = 0; i < static_cast<int>(s / DT); ++i) {
            app::Runtime::Step(DT);
            if (i % 6 == 0) platform::Http::Wait(5);
        }
    }
    // What the consent pop-up does with the player's answer.
    static void Answer(bool consent) {
        // Consent is set before the ads are released, so it is there when they start. The saved
        // values serve the next launch, which resets AdServices.
        AdServices::SetDataCollectionConsent(consent);
        AdServices::PrivacySettingsCollected();
        Pebblin::SavedData::SetInt("personalized_data_consent", consent ? 1 : 0);
        Pebblin::SavedData::SetInt("show_privacy_popup", 0);
    }
    // Calls into the ad networks' kits that start, load or show something.
    static std::vector<std::string> AdKitCalls() {
        std::vector<std::string> out;
        for (const auto& c : CallRecorder::Calls()) {
            std::string name = c.call;
            std::transform(name.begin(), name.end(), name.begin(), [](unsigned char ch) { return std::tolower(ch); });
            // For a network's own kit whatever call counts; for the shared host bridge just names
            // that begin with load, show or cache, in upper or lower case.
            const bool network = c.kit == "ironsource" || c.kit == "kidoz" || c.kit.rfind("ads.", 0) == 0;
            const bool request = name.rfind("load", 0) == 0 || name.rfind("show", 0) == 0 || name.rfind("cache", 0) == 0;
            if (network || (c.kit == "com.pebblin.host.HostBridge" && request)) out.push_back(c.ToString());
        }
        return out;
    }
    std::vector<std::string> AdRequests() const {
        std::vector<std::string> out;
        for (const auto& r : server.Requests())
            if (r.kind == "tracker" || r.kind == "ledgerly") out.push_back(r.target);
        return out;
    }
    static std::vector<std::string> Calls(const std::string& kit) {
        std::vector<std::string> out;
        for (const auto& c : CallRecorder::Calls())
            if (c.kit == kit) out.push_back(c.ToString());
        return out;
    }

    // Declared before the server, so it is destroyed after it and the directory outlives the
    // server.
    slidehaul_test::TempDir root;
    services_server::ServicesServer server;
    bool started = false;
};

TEST_F(AdsBeforeConsentOnServer, NothingIsAskedOfTheNetworksBeforeTheAnswerThenConsentComesFirst) {
    Launch();
    Seconds(8);
    // Without this, the empty lists below could mean merely that the configuration had not
    // arrived.
    ASSERT_FALSE(server.RequestsOfKind("config").empty()) << "the configuration was there to read";
    EXPECT_EQ(AdServices::state, AdServices::STATE_WAITING_FOR_PRIVACY_SETTINGS);
    EXPECT_EQ(AdKitCalls(), std::vector<std::string>{});
    EXPECT_EQ(AdRequests(), std::vector<std::string>{});
    EXPECT_FALSE(AdServices::CanShowAd("double_coins"));

    Answer(true);
    Seconds(3);
    EXPECT_EQ(AdServices::state, AdServices::STATE_ENABLED);
    const std::vector<std::string> kit = Calls("ironsource");
    ASSERT_GE(kit.size(), 10u);
    EXPECT_EQ(kit[0], "ironsource.setConsent(false)") << "no age answer: a child, whatever the consent";
    EXPECT_EQ(kit[2], "ironsource.setMetaData(AdColony_COPPA, true)");
    EXPECT_EQ(kit[8], "ironsource.init(placeholder-mediation-app-key)");
    EXPECT_TRUE(AdServices::CanShowAd("double_coins"));
    EXPECT_FALSE(AdRequests().empty()) << "loads are reported once ads run";
    // The default of -1 tells a stored 0 from a value that was not saved.
    EXPECT_EQ(Pebblin::SavedData::GetInt("gave_consent_to_collect_data", -1), 0) << "consent needs the age";
}

TEST_F(AdsBeforeConsentOnServer, AnAnswerFromAnEarlierLaunchLetsTheAdsStartAtOnce) {
    struct Case {
        int age_over;
        bool consent;
        const char* consent_out;
        const char* key;
    };
    // Consent goes out as true when the age and the answer both allow it, while the key follows
    // the age alone: age 1 without consent still gets the -nc key.
    const Case cases[] = {{1, true, "true", "placeholder-mediation-app-key-nc"},
                          {1, false, "false", "placeholder-mediation-app-key-nc"},
                          {0, true, "false", "placeholder-mediation-app-key"}};
    Launch();
    for (const Case& c : cases) {
        Pebblin::SavedData::SetInt("age_over_kids_protection_limit", c.age_over);
        Answer(c.consent);
        // Launch resets AdServices and asks it to wait again, so the saved answers are what lets
        // the ads start.
        Relaunch();
        Seconds(3);
        EXPECT_EQ(AdServices::state, AdServices::STATE_ENABLED) << "answered before: nothing to wait for";
        const std::vector<std::string> kit = Calls("ironsource");
        ASSERT_GE(kit.size(), 9u);
        EXPECT_EQ(kit[0], std::string("ironsource.setConsent(") + c.consent_out + ")") << c.age_over << c.consent;
        EXPECT_EQ(kit[8], std::string("ironsource.init(") + c.key + ")");
        const std::vector<std::string> social = Calls("facebook");
        EXPECT_NE(std::find(social.begin(), social.end(), std::string("facebook.SetAdvertiserTrackingEnabled(") + c.consent_out + ")"),
                  social.end());
    }
}

}  // namespace
