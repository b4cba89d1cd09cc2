// The analytics and attribution kit wrappers, checked through what the kit
// stand-ins recorded.
#include <gtest/gtest.h>

#include "analytics/FirebaseWrapper.h"
#include "analytics/AnalyticsConsent.h"
#include "analytics/SingularWrapper.h"
#include "platform/core/Log.h"
#include "platform/native/CallRecorder.h"
#include "platform/native/MainThreadQueue.h"
#include "platform/native/analytics/SimulatedAnalyticsKits.h"
#include "services/KitAnalytics.h"
#include "services/SavedData.h"

namespace slidehaul_test {

using Pebblin::FirebaseWrapper;
using Pebblin::SingularWrapper;

namespace {

// Drives the Firebase, Singular and Facebook wrappers against simulated kits and checks what came
// out. The Firebase and Singular kits write their calls to one shared recorder, which this helper
// filters by kit while keeping the order, so tests compare whole call lists. Firebase becomes
// ready only when the main-thread queue is drained; Singular is ready straight after Init and then
// counts time through Update. Wrappers, kits, queue and recorder are static, so the fixture cleans
// them before and after each test.
std::vector<std::string> CallsOf(const std::string& kit) {
    std::vector<std::string> calls;
    for (const auto& call : platform::CallRecorder::Calls()) {
        if (call.kit == kit) calls.push_back(call.ToString());
    }
    return calls;
}

}  // namespace

// Catches every log line as well, because some outcomes show only in the log.
class KitWrappers : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Log::SetEcho(false);
        // The line is copied into a string, since the view need not outlive the call.
        handle = platform::Log::AddListener([this](platform::LogLevel, std::string_view line) { log.emplace_back(line); });
        Clean();
    }
    void TearDown() override {
        Clean();
        // The listener holds a pointer to this fixture and must go before the fixture does. It is
        // removed last, so that lines logged during the cleanup still have a valid place to go.
        platform::Log::RemoveListener(handle);
    }
    // The recorder is cleared after the wrappers and kits are reset, so that nothing a reset might
    // record is left over. Clearing the queue keeps a pending Firebase answer from one test from
    // starting the wrapper in the next.
    static void Clean() {
        FirebaseWrapper::Reset();
        SingularWrapper::Reset();
        platform::SimulatedFirebaseKit::Reset();
        platform::SimulatedSingularKit::Reset();
        platform::MainThreadQueue::Clear();
        platform::CallRecorder::Clear();
        Pebblin::KitAnalytics::ClearRecorded();
    }
    // The answer to the dependency check waits in the main-thread queue, so Firebase is ready only
    // after the drain. The start-up calls are then wiped, and tests see just their own.
    static void FirebaseReady() {
        FirebaseWrapper::SetUp();
        platform::MainThreadQueue::Drain();
        ASSERT_TRUE(FirebaseWrapper::is_initialized());
        platform::CallRecorder::Clear();
    }
    // Needs no drain, unlike Firebase. Clearing the recorder drops the start-up calls, the
    // app_open event among them.
    static void SingularReady() {
        SingularWrapper::Init("key-1", "secret-xyz");
        ASSERT_TRUE(SingularWrapper::is_initialized());
        platform::CallRecorder::Clear();
    }
    std::vector<std::string> log;
    int handle = 0;
};

// Two ways in behave differently before the kit is ready: an event given to KitAnalytics is kept
// and sent once the check has passed, while one tracked on the wrapper itself is lost. That is why
// "too_early" is not in the list below.
TEST_F(KitWrappers, FirebaseWaitsForItsDependencyCheck) {
    Pebblin::KitAnalytics::LogEvent("saved_data_recovered", {{"error_cause", "file_does_not_exist"}});
    FirebaseWrapper::SetUp();
    FirebaseWrapper::TrackGenericEvent("too_early");
    EXPECT_FALSE(FirebaseWrapper::is_initialized());
    platform::MainThreadQueue::Drain();
    EXPECT_TRUE(FirebaseWrapper::is_initialized());
    FirebaseWrapper::TrackGenericEvent("on_time");
    Pebblin::KitAnalytics::LogEvent("saved_data_recovered", {{"error_cause", "file_parse_failed"}});
    EXPECT_EQ(CallsOf("firebase"), (std::vector<std::string>{
                                       "firebase.CheckAndFixDependencies()",
                                       "firebase.SetAnalyticsCollectionEnabled(true)",
                                       "firebase.LogEvent(saved_data_recovered, error_cause=file_does_not_exist)",
                                       "firebase.LogEvent(on_time)",
                                       "firebase.LogEvent(saved_data_recovered, error_cause=file_parse_failed)",
                                   }));
    EXPECT_NE(std::find(log.begin(), log.end(), "Firebase Analytics initialized"), log.end());
}

TEST_F(KitWrappers, FirebaseWithMissingDependenciesStaysInert) {
    // The answer has to be scripted before SetUp asks for it.
    platform::SimulatedFirebaseKit::ScriptDependencyStatus("UnavailableMissing");
    FirebaseWrapper::SetUp();
    platform::MainThreadQueue::Drain();
    FirebaseWrapper::TrackGenericEvent("x");
    FirebaseWrapper::TrackAdImpressionEvent("Kidoz", "video", "10");
    EXPECT_FALSE(FirebaseWrapper::is_initialized());
    EXPECT_EQ(FirebaseWrapper::dependency_status, "UnavailableMissing");
    // Only the check itself reached the kit: collection was not enabled and neither event was
    // passed on.
    EXPECT_EQ(CallsOf("firebase"), (std::vector<std::string>{"firebase.CheckAndFixDependencies()"}));
    EXPECT_NE(std::find(log.begin(), log.end(), "Could not resolve all Firebase dependencies: UnavailableMissing"), log.end());
}

// Runs the same counts through both wrappers, which must send matching events under their own kit
// names.
TEST_F(KitWrappers, ImpressionMilestonesOnBothKits) {
    FirebaseReady();
    SingularReady();
    struct Case {
        const char* count;
        int day;
        std::vector<std::string> firebase;
        std::vector<std::string> singular;
    };
    // Each count sends ad_finished, and some add milestones. 10 on day 0 adds both the overall and
    // the 24-hour one, 11 adds none, 25 on day 0 only the 24-hour one, and 50 on day 3 only the
    // overall one because the first day is over.
    const Case cases[] = {
        {"10", 0,
         {"firebase.LogEvent(ad_finished, ad_network=Kidoz, ad_type=video, finished_count=10)", "firebase.LogEvent(ad_finished_10)",
          "firebase.LogEvent(ad_finished_24h_10)"},
         {"singular.Event(ad_finished, ad_network=Kidoz, ad_type=video, finished_count=10)", "singular.Event(ad_finished_10)",
          "singular.Event(ad_finished_24h_10)"}},
        {"11", 0,
         {"firebase.LogEvent(ad_finished, ad_network=Kidoz, ad_type=video, finished_count=11)"},
         {"singular.Event(ad_finished, ad_network=Kidoz, ad_type=video, finished_count=11)"}},
        {"4", 1,
         {"firebase.LogEvent(ad_finished, ad_network=Kidoz, ad_type=video, finished_count=4)"},
         {"singular.Event(ad_finished, ad_network=Kidoz, ad_type=video, finished_count=4)"}},
        {"25", 0,
         {"firebase.LogEvent(ad_finished, ad_network=Kidoz, ad_type=video, finished_count=25)", "firebase.LogEvent(ad_finished_24h_25)"},
         {"singular.Event(ad_finished, ad_network=Kidoz, ad_type=video, finished_count=25)", "singular.Event(ad_finished_24h_25)"}},
        {"50", 3,
         {"firebase.LogEvent(ad_finished, ad_network=Kidoz, ad_type=video, finished_count=50)", "firebase.LogEvent(ad_finished_50)"},
         {"singular.Event(ad_finished, ad_network=Kidoz, ad_type=video, finished_count=50)", "singular.Event(ad_finished_50)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        platform::CallRecorder::Clear();
        // The calls of the two kits are mixed in the recorder, but CallsOf separates them. What
        // matters is that each kit gets its impression before its 24-hour event, as the expected
        // lists have it.
        SingularWrapper::TrackAdImpressionEvent("Kidoz", "video", c.count);
        FirebaseWrapper::TrackAdImpressionEvent("Kidoz", "video", c.count);
        SingularWrapper::TrackAdFirst24hImpressions(c.day, c.count);
        FirebaseWrapper::TrackAdFirst24hImpressions(c.day, c.count);
        EXPECT_EQ(CallsOf("firebase"), c.firebase);
        EXPECT_EQ(CallsOf("singular"), c.singular);
    }
}

// The second Init, with another key, leaves no trace in the calls. The kit records only that a
// secret was set, and the log is searched for the secret as well.
TEST_F(KitWrappers, SingularStartsOnceWithKeyAndSecretAndNeverRecordsTheSecret) {
    SingularWrapper::Init("key-1", "secret-xyz");
    SingularWrapper::Init("key-2", "secret-2");
    EXPECT_EQ(CallsOf("singular"), (std::vector<std::string>{
                                       "singular.SetApiKey(key-1)", "singular.SetApiSecret((set))",
                                       "singular.LimitDataSharing(true)", "singular.TrackingUnder13()", "singular.Init()",
                                       "singular.Event(app_open)"}));
    for (const auto& line : log) EXPECT_EQ(line.find("secret-xyz"), std::string::npos) << line;
}

TEST_F(KitWrappers, SingularSaysItStartedOnlyOnceThePrivacyAnswersLetIt) {
    Pebblin::AnalyticsConsent::Reset();
    Pebblin::AnalyticsConsent::WaitForAnswers();
    SingularWrapper::Init("key-1", "secret-xyz");
    // Counts over the whole log of the test, which is not cleared in between, so the 1 at the end
    // also shows that the first Init did not report late.
    auto said = [this] { return std::count(log.begin(), log.end(), "Singular initialized"); };
    EXPECT_EQ(said(), 0) << "the kit waits for the answers";
    Pebblin::AnalyticsConsent::Reset();  // the answers are in: nothing waits any more
    // The wrapper is set back so that the next Init starts from nothing.
    SingularWrapper::Reset();
    SingularWrapper::Init("key-1", "secret-xyz");
    EXPECT_EQ(said(), 1);
}

// Either half missing is enough to stop tracking. The wrapper is not reset between the two rounds,
// so the second StopAllTracking shows that an incomplete Init can be tried again.
TEST_F(KitWrappers, SingularWithoutAKeyStopsTrackingAndSendsNothing) {
    for (auto [key, secret] : {std::pair{"", "s"}, std::pair{"k", ""}}) {
        platform::CallRecorder::Clear();
        SingularWrapper::Init(key, secret);
        SingularWrapper::TrackEvent("x");
        SingularWrapper::TrackAdImpressionEvent("Kidoz", "video", "10");
        // 400 updates of 0.02 make 8 s, well past the moment when first_open would be due, so its
        // absence is checked too.
        for (int i = 0; i < 400; ++i) SingularWrapper::Update(0.02);
        EXPECT_FALSE(SingularWrapper::is_initialized());
        EXPECT_EQ(CallsOf("singular"), (std::vector<std::string>{"singular.StopAllTracking()"}));
    }
    // A later configuration with both resumes the kit.
    platform::CallRecorder::Clear();
    // The kit was told to stop above, so resuming must be the first call, ahead of the usual
    // start-up.
    SingularWrapper::Init("k", "s");
    EXPECT_EQ(CallsOf("singular").front(), "singular.ResumeAllTracking()");
}

TEST_F(KitWrappers, FirstOpenAboutFiveSecondsIntoTheFirstLaunchOnly) {
    for (bool first_run : {true, false}) {
        SCOPED_TRACE(first_run);
        // Each round needs a wrapper that has not started yet. The first_run flag is set after the
        // cleaning and before Init.
        Clean();
        Pebblin::SavedData::first_run = first_run;
        SingularReady();
        for (int i = 0; i < 250; ++i) SingularWrapper::Update(0.02);  // 5.0 s: not yet below zero
        EXPECT_EQ(platform::CallRecorder::Count("singular", "Event"), 0);
        // Two more seconds bring the total to 7. On a first launch exactly one event has gone out
        // by then, so it does not repeat; on a later launch there is none.
        for (int i = 0; i < 100; ++i) SingularWrapper::Update(0.02);
        EXPECT_EQ(CallsOf("singular"), first_run ? std::vector<std::string>{"singular.Event(first_open)"}
                                                 : std::vector<std::string>{});
    }
}

TEST_F(KitWrappers, ConversionValueIsLogged) {
    SingularWrapper::OnConversionValueUpdated(7);
    EXPECT_NE(std::find(log.begin(), log.end(), "Singular updated conversion value to 7"), log.end());
}

}  // namespace slidehaul_test

#include "analytics/FacebookWrapper.h"

namespace slidehaul_test {

// Goes through Awake once with the kit not yet started and once with it already running, and looks
// for both log lines after the loop.
TEST_F(KitWrappers, FacebookLogsItsStartOnce) {
    for (bool kit_ready : {false, true}) {
        platform::SimulatedFacebookKit::SetInitialized(kit_ready);
        Pebblin::FacebookWrapper wrapper;
        wrapper.app_id = "1234";
        wrapper.Awake();
        EXPECT_EQ(Pebblin::FacebookWrapper::instance, &wrapper);
        // The wrapper is a local object and instance points to it, so OnDestroy has to clear the
        // pointer before the round ends.
        wrapper.OnDestroy();
        EXPECT_EQ(Pebblin::FacebookWrapper::instance, nullptr);
    }
    // Clean does not reset the Facebook kit, so the flag is put back here for the tests that
    // follow.
    platform::SimulatedFacebookKit::SetInitialized(false);
    EXPECT_NE(std::find(log.begin(), log.end(), "Initializing facebook with id: 1234"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "Facebook is already initialized!"), log.end());
}

}  // namespace slidehaul_test
