// While the game waits for the player's privacy answers, nothing of
// analytics leaves: kit calls and web requests are held in the order they
// were made and go out, in that order, once the answers are stored.
#include <string>
#include <vector>

#include "analytics/AnalyticsConsent.h"
#include "analytics/AnalyticsWrapper.h"
#include "analytics/FirebaseWrapper.h"
#include "analytics/GoogleAnalytics.h"
#include "analytics/LedgerlyWrapper.h"
#include "analytics/SingularWrapper.h"
#include "analytics/StatsTracker.h"
#include "platform/native/CallRecorder.h"
#include "platform/native/MainThreadQueue.h"
#include "platform/native/analytics/SimulatedAnalyticsKits.h"
#include "services/KitAnalytics.h"
#include "tests/services/ServicesFixture.h"

namespace slidehaul_test {

using Pebblin::AnalyticsConsent;
using Pebblin::SavedData;

// Checks the hold on outgoing analytics from both sides: kit calls through the recorder, and web
// requests through a local test server. A hold starts with WaitForAnswers, and what it kept goes
// out on an Update after an answer is in the saved data. Play makes one fixed series of calls, so
// a held run can be compared with a free one.
class PrivacyHold : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        Clean();
    }
    void TearDown() override {
        Clean();
        ServicesFixture::TearDown();
    }
    // Brings the static state of the analytics classes and simulated kits back to the start. Tests
    // also call it between their own cases. It leaves the saved data alone, so privacy keys set by
    // an earlier case stay until a test deletes or overwrites them.
    static void Clean() {
        AnalyticsConsent::Reset();
        AnalyticsWrapper::Reset();
        Pebblin::FirebaseWrapper::Reset();
        Pebblin::SingularWrapper::Reset();
        Pebblin::GoogleAnalytics::Reset();
        platform::SimulatedFirebaseKit::Reset();
        platform::SimulatedSingularKit::Reset();
        platform::MainThreadQueue::Clear();
        platform::CallRecorder::Clear();
        Pebblin::KitAnalytics::ClearRecorded();
    }
    // What the kits were asked to do, without the kit's own local check.
    static std::vector<std::string> KitCalls() {
        std::vector<std::string> calls;
        for (const auto& call : platform::CallRecorder::Calls()) {
            if (call.call != "CheckAndFixDependencies") calls.push_back(call.ToString());
        }
        return calls;
    }
    // A launch's first analytics: the kits start, the game reports.
    static void Play() {
        Pebblin::FirebaseWrapper::SetUp();
        // Lets Firebase's start finish before the events below, so the order of calls is the same
        // on every run.
        platform::MainThreadQueue::Drain();
        Pebblin::SingularWrapper::Init("key-1", "secret-1");
        AnalyticsWrapper::TrackLevelStart("Level_001");
        AnalyticsWrapper::OnboardStartedFirstLevel();
        Pebblin::FirebaseWrapper::TrackAdImpressionEvent("Pebblin Ads", "interstitial", "10");
        AnalyticsWrapper::TrackLevelCompleted("Level_001");
    }
};

// Either key alone must release the hold: privacy_settings_collected at 1, or show_privacy_popup
// at 0. The calls must then come out exactly as in a run without a hold.
TEST_F(PrivacyHold, KitCallsWaitForEitherStoredAnswerAndGoInTheirOrder) {
    // No wait has been asked for yet, so this run goes straight through and serves as the
    // reference.
    Play();
    const std::vector<std::string> unheld = KitCalls();
    // Guards the comparison below, which would prove little if the reference list were empty or
    // nearly so.
    ASSERT_GE(unheld.size(), 8u);

    struct Case {
        const char* key;
        int answer;
    };
    for (const Case& c : {Case{"privacy_settings_collected", 1}, Case{"show_privacy_popup", 0}}) {
        SCOPED_TRACE(c.key);
        Clean();
        // Both keys must go, as Clean does not touch them and the answer stored by the first case
        // would release the second at once.
        SavedData::DeleteKey("privacy_settings_collected");
        SavedData::DeleteKey("show_privacy_popup");
        // Has to come before Play, since calls made before the wait begins are not held.
        AnalyticsConsent::WaitForAnswers();
        Play();
        AnalyticsConsent::Update();
        EXPECT_TRUE(KitCalls().empty());
        // The terms shown but not yet answered is no answer.
        SavedData::SetInt("show_privacy_popup", 1);
        AnalyticsConsent::Update();
        EXPECT_TRUE(KitCalls().empty());

        // In the first case show_privacy_popup is still 1 here, so the other key must be enough by
        // itself. In the second case the 1 is overwritten with 0.
        SavedData::SetInt(c.key, c.answer);
        AnalyticsConsent::Update();
        EXPECT_EQ(KitCalls(), unheld);
        EXPECT_EQ(AnalyticsConsent::Held(), 0u);
        // From now on calls go at once.
        AnalyticsWrapper::TrackLevelQuit("Level_002");
        EXPECT_EQ(KitCalls().back(), "gameplay.LevelQuit(Level_002)");
    }
}

// An answer that is already stored lets calls through at once, even after WaitForAnswers and
// without any Update. Without a wait, a missing answer holds nothing either.
TEST_F(PrivacyHold, AReturningPlayersAnswerAndNoWaitHoldNothing) {
    for (bool waiting : {false, true}) {
        Clean();
        SavedData::SetInt("show_privacy_popup", 0);
        if (waiting) AnalyticsConsent::WaitForAnswers();
        AnalyticsWrapper::TrackLevelStart("Level_003");
        EXPECT_EQ(KitCalls(), (std::vector<std::string>{"gameplay.LevelStart(Level_003)"})) << waiting;
    }
    Clean();
    SavedData::DeleteKey("show_privacy_popup");
    AnalyticsWrapper::TrackLevelStart("Level_004");
    EXPECT_EQ(KitCalls().size(), 1u) << "a game that asks for no wait sends at once";
}

// A full hold drops its oldest call for each new one, so its size stays at MAX_HELD.
TEST_F(PrivacyHold, TheHoldKeepsTheNewestUpToItsBound) {
    AnalyticsConsent::WaitForAnswers();
    const size_t extra = 3;
    // The houses are numbered from 0 to MAX_HELD + 2. The three surplus calls push out houses 0, 1
    // and 2, so house 3 must come out first and house MAX_HELD + 2 last.
    for (size_t i = 0; i < AnalyticsConsent::MAX_HELD + extra; ++i) AnalyticsWrapper::TrackBuild("house " + std::to_string(i));
    EXPECT_EQ(AnalyticsConsent::Held(), AnalyticsConsent::MAX_HELD);
    EXPECT_EQ(AnalyticsConsent::Dropped(), extra);
    // Three calls are dropped but the notice is expected only once, so a long wait does not fill
    // the log.
    EXPECT_EQ(Count("wait for the privacy answers; the oldest are dropped"), 1);
    SavedData::SetInt("privacy_settings_collected", 1);
    AnalyticsConsent::Update();
    const std::vector<std::string> calls = KitCalls();
    ASSERT_EQ(calls.size(), AnalyticsConsent::MAX_HELD);
    EXPECT_EQ(calls.front(), "gameplay.CustomEvent(build_house, house=house " + std::to_string(extra) + ")");
    EXPECT_EQ(calls.back(),
              "gameplay.CustomEvent(build_house, house=house " + std::to_string(AnalyticsConsent::MAX_HELD + extra - 1) + ")");
}

// Covers three senders that make web requests rather than kit calls. None may reach the server
// before the answer, and the analytics hit must then report how long it was kept.
TEST_F(PrivacyHold, WebRequestsWaitAndHitsCarryTheTimeTheyWaited) {
    StartServers();
    SavedData::first_run = false;
    SavedData::SetInt("show_privacy_popup", 1);
    AnalyticsConsent::WaitForAnswers();
    using Pebblin::GoogleAnalytics;
    platform::Settings::SetString(GoogleAnalytics::SETTING_COLLECT_URL, primary->BaseUrl() + "/collect");
    Pebblin::ServiceRandom::SetSourceForTests([] { return 0.1; });
    GoogleAnalytics::Init();
    // Marks the configuration as loaded by hand, so the missing answer is the one thing left that
    // keeps the web client from starting.
    Pebblin::AppConfig::state = Pebblin::AppConfig::STATE_LOADED;
    Pebblin::AppConfig::settings.ga_id = "UA-7";
    Pebblin::AppConfig::settings.ga_track_amount = 1.0;
    Pebblin::AppConfig::settings.ad_tracker_enabled = true;
    Pebblin::LedgerlyWrapper::logging_url = primary->BaseUrl() + "/ledgerly";
    Pebblin::LedgerlyWrapper::enabled = Pebblin::LedgerlyWrapper::initialized = true;

    GoogleAnalytics::TrackEvent("progress", std::string("level_started"), std::string("Level_001"), GoogleAnalytics::NO_VALUE);
    Pebblin::LedgerlyWrapper::Log("ads", "ads_pebblin", "ads_shown", "completed True", 12.5);
    Pebblin::StatsTracker::CallUrl(primary->BaseUrl() + "/tracker?action=show&ad_network=Pebblin%20Ads&ad_type=video");
    // Ten seconds of game time, 40 frames of 0.25, in which both the web client and the hold get
    // their chance to send.
    for (int i = 0; i < 40; ++i) {
        GoogleAnalytics::Update(0.25);
        AnalyticsConsent::Update();
    }
    // Drained before looking, so that a request already on its way would show up in the check for
    // none.
    ASSERT_TRUE(Drain());
    EXPECT_EQ(GoogleAnalytics::state, GoogleAnalytics::STATE_INITIALIZING) << "the configuration alone releases nothing";
    EXPECT_TRUE(primary->Requests().empty());

    SavedData::SetInt("show_privacy_popup", 0);
    // This is the 41st frame the hit waits through. 41 times 250 milliseconds gives the 10250
    // expected in qt below.
    GoogleAnalytics::Update(0.25);
    AnalyticsConsent::Update();
    ASSERT_TRUE(Drain());
    EXPECT_EQ(GoogleAnalytics::state, GoogleAnalytics::STATE_ENABLED);
    for (const char* kind : {"analytics", "ledgerly", "tracker"}) EXPECT_EQ(primary->RequestsOfKind(kind).size(), 1u) << kind;
    const auto hits = primary->RequestsOfKind("analytics");
    ASSERT_EQ(hits.size(), 1u);
    // Stays empty if the hit has no qt parameter, and the comparison then fails.
    std::string qt;
    for (const auto& [key, value] : hits[0].query) {
        if (key == "qt") qt = value;
    }
    EXPECT_EQ(qt, "10250") << "41 frames of a quarter second held: " << hits[0].target;
}

}  // namespace slidehaul_test
