// The game's analytics catalogue: each operation's gameplay event (as the
// stand-in of the engine's service recorded it) and web event (as queued by
// the web analytics client), and the ad-impression counting.
#include <chrono>

#include "analytics/AnalyticsHelper.h"
#include "analytics/AnalyticsWrapper.h"
#include "analytics/FirebaseWrapper.h"
#include "analytics/GoogleAnalytics.h"
#include "analytics/SingularWrapper.h"
#include "platform/native/CallRecorder.h"
#include "platform/native/MainThreadQueue.h"
#include "services/SystemUtils.h"
#include "tests/services/ServicesFixture.h"

namespace slidehaul_test {

using Pebblin::GoogleAnalytics;

// Calls each tracking operation directly and compares two records of it: the call noted by the
// recorder for a kit, and the hit waiting in the web client's queue. The trackers, the queue, the
// recorder and the test clock are static state shared by the tests, so SetUp and TearDown reset
// them. Calls and WebEvents turn both records into plain strings, so that a test can compare whole
// lists, order included.
class AnalyticsCatalogue : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        AnalyticsWrapper::Reset();
        GoogleAnalytics::Reset();
        GoogleAnalytics::Init();
        // Cleared last, so that calls recorded during the set-up above are not taken for a test's
        // own.
        platform::CallRecorder::Clear();
    }
    void TearDown() override {
        AnalyticsWrapper::Reset();
        GoogleAnalytics::Reset();
        Pebblin::FirebaseWrapper::Reset();
        Pebblin::SingularWrapper::Reset();
        platform::MainThreadQueue::Clear();
        platform::CallRecorder::Clear();
        // Takes away the fixed time that the ad test sets, so later tests do not run with it.
        Pebblin::SystemUtils::SetNowForTests(std::nullopt);
        ServicesFixture::TearDown();
    }
    // The recorded calls of one kit in the order they were made, each as "kit.Call(arguments)".
    static std::vector<std::string> Calls(const std::string& kit) {
        std::vector<std::string> calls;
        for (const auto& call : platform::CallRecorder::Calls()) {
            if (call.kit == kit) calls.push_back(call.ToString());
        }
        return calls;
    }
    // The event part of each queued web hit.
    static std::vector<std::string> WebEvents() {
        std::vector<std::string> events;
        for (const auto& item : GoogleAnalytics::url_stack) {
            // Cuts out the text between the "&ec=" and "&ua=" markers, without the leading
            // ampersand. For "&ec=progress&ea=x&ua=" start is 0 and end is 17, so 16 characters
            // from position 1 give "ec=progress&ea=x". Both markers have to be in the url. An
            // ampersand inside a value cannot pass for a separator, because it is queued as %26.
            size_t start = item.url.find("&ec=");
            size_t end = item.url.find("&ua=");
            events.push_back(item.url.substr(start + 1, end - start - 1));
        }
        return events;
    }
};

// Runs the operations one at a time from a table, so a row fails under its own name. A new
// tracking operation needs a row here with both of its expected forms.
TEST_F(AnalyticsCatalogue, EveryOperationsEvents) {
    struct Case {
        const char* name;
        std::function<void()> call;
        const char* gameplay;  // empty: none
        const char* web;
    };
    // The two columns differ in form: the gameplay call keeps its values as given, while the web
    // event has them escaped, so "House & Co" becomes "House%20%26%20Co". The garage row passes an
    // empty area and expects the parameter to stay with an empty value ("area=" and "el="), not to
    // be left out. Rows with an empty gameplay column expect the web event alone.
    const Case cases[] = {
        {"game start", [] { AnalyticsWrapper::TrackGameStart(); }, "gameplay.GameStart()", "ec=game_started"},
        {"driving on", [] { AnalyticsWrapper::TrackDrivingOn(); }, "gameplay.CustomEvent(driving_on)", "ec=A%2FB%20Test&ea=driving_on"},
        {"driving off", [] { AnalyticsWrapper::TrackDrivingOff(); }, "gameplay.CustomEvent(driving_off)", "ec=A%2FB%20Test&ea=driving_off"},
        {"level start", [] { AnalyticsWrapper::TrackLevelStart("Level_001"); }, "gameplay.LevelStart(Level_001)",
         "ec=progress&ea=level_started&el=Level_001"},
        {"level completed", [] { AnalyticsWrapper::TrackLevelCompleted("Level_010"); }, "gameplay.LevelComplete(Level_010)",
         "ec=progress&ea=level_completed&el=Level_010"},
        {"restart", [] { AnalyticsWrapper::TrackLevelRestart("Level_002"); }, "gameplay.CustomEvent(level_restart, level=Level_002)",
         "ec=progress&ea=level_restart&el=Level_002"},
        {"quit", [] { AnalyticsWrapper::TrackLevelQuit("Level_003"); }, "gameplay.LevelQuit(Level_003)",
         "ec=progress&ea=level_quit&el=Level_003"},
        {"hint", [] { AnalyticsWrapper::TrackHintUse("Level_004"); }, "gameplay.CustomEvent(hint_used, level=Level_004)",
         "ec=progress&ea=hint_used&el=Level_004"},
        {"stars", [] { AnalyticsWrapper::TrackLevelStarsCollected("Level_005", "3"); }, "", "ec=stars_collected&ea=Level_005&el=3"},
        {"total stars", [] { AnalyticsWrapper::TrackLevelTotalStars("Level_010", "27"); }, "",
         "ec=total_stars_collected&ea=Level_010&el=27"},
        {"total coins", [] { AnalyticsWrapper::TrackLevelTotalCoins("Level_020", 640); }, "",
         "ec=avarage_coins_collected&ea=Level_020&el=total_coins&ev=640"},
        {"suitcase", [] { AnalyticsWrapper::TrackSuitCaseOpen(); }, "", "ec=progress&ea=suitcase%20opened"},
        {"second suitcase", [] { AnalyticsWrapper::TrackAnotherSuitCaseOpen(); }, "", "ec=progress&ea=second%20suitcase%20opened"},
        {"area", [] { AnalyticsWrapper::TrackEnterArea("build"); }, "gameplay.CustomEvent(enter_area, area=build)",
         "ec=progress&ea=enter_area&el=build"},
        {"garage", [] { AnalyticsWrapper::TrackEnterGarage(""); }, "gameplay.CustomEvent(garage_enter, area=)",
         "ec=garage&ea=garage_enter&el="},
        {"truck", [] { AnalyticsWrapper::TrackTruckSelected("Fire truck"); }, "gameplay.CustomEvent(truck_selected, truck=Fire truck)",
         "ec=garage&ea=truck_selected&el=Fire%20truck"},
        {"window", [] { AnalyticsWrapper::TrackWindowShowed("AreaPanel"); }, "", "ec=progress&ea=window_open&el=AreaPanel"},
        {"build", [] { AnalyticsWrapper::TrackBuild("House & Co"); }, "gameplay.CustomEvent(build_house, house=House & Co)",
         "ec=progress&ea=build_house&el=House%20%26%20Co"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both records are emptied before each row, because the checks below compare complete
        // lists and would otherwise see the events of earlier rows.
        platform::CallRecorder::Clear();
        GoogleAnalytics::url_stack.clear();
        c.call();
        // An empty column has to become an empty list. A list holding one empty string would not
        // equal "no calls".
        EXPECT_EQ(Calls("gameplay"), std::string(c.gameplay).empty() ? std::vector<std::string>{}
                                                                     : std::vector<std::string>{c.gameplay});
        // Each operation must queue exactly one web event, so a doubled hit fails as well as a
        // missing one.
        EXPECT_EQ(WebEvents(), std::vector<std::string>{c.web});
    }
}

// Each onboarding step is sent once until Reset, and the return to the map counts only after the
// first level is completed. The early call must also not use up the step, since the later one is
// still expected to be sent.
TEST_F(AnalyticsCatalogue, OnboardingStepsOncePerLaunch) {
    AnalyticsWrapper::OnboardGotBackToMap();  // not before the first level is completed
    AnalyticsWrapper::OnboardCompletedFirstLevel();
    AnalyticsWrapper::OnboardCompletedFirstLevel();
    AnalyticsWrapper::OnboardGotBackToMap();
    EXPECT_EQ(Calls("gameplay"), (std::vector<std::string>{"gameplay.CustomEvent(completed_first_level)",
                                                           "gameplay.CustomEvent(got_back_to_map)"}));
    EXPECT_EQ(WebEvents(), (std::vector<std::string>{"ec=onboarding&ea=completed_first_level",
                                                     "ec=onboarding&ea=got_back_to_map"}));
    AnalyticsWrapper::Reset();  // a new launch
    AnalyticsWrapper::OnboardCompletedFirstLevel();
    // The recorder is not cleared at the Reset, so the count covers both launches: two events from
    // the first and one from the second.
    EXPECT_EQ(platform::CallRecorder::Count("gameplay", "CustomEvent"), 3u);
}

// Feeds ad events to TrackAdImpressions under a set clock and checks the saved total and the exact
// Firebase calls after each. Only the "show" of an interstitial or a video raises the total in
// these cases.
TEST_F(AnalyticsCatalogue, ShownAdsAreCountedAndPassedOnWithTheDayMilestones) {
    Pebblin::FirebaseWrapper::SetUp();
    // Runs what is waiting for the main thread, so that Firebase's start is through before the
    // first ad event is tracked.
    platform::MainThreadQueue::Drain();
    Pebblin::SingularWrapper::Init("k", "s");
    const double first = Pebblin::SavedData::first_launch_timestamp;
    // All the case times are offsets from the first launch, so a stored time is needed for them to
    // mean anything.
    ASSERT_GT(first, 0.0);
    using namespace std::chrono;
    // Sets the clock to a number of seconds after the first launch, negative for before it. The
    // sum is turned into whole milliseconds for the clock.
    auto at = [&](double seconds_after_first) {
        Pebblin::SystemUtils::SetNowForTests(
            Pebblin::SystemUtils::DateTime(milliseconds(static_cast<int64_t>((first + seconds_after_first) * 1000))));
    };
    // A known starting total, so the first counted ad must report 4.
    Pebblin::SavedData::SetInt(Pebblin::AnalyticsHelper::TOTAL_ADS_FINISHED, 3);
    struct Case {
        const char* type;
        const char* event;
        double when;
        int total_after;
        std::vector<std::string> firebase;
    };
    // The rows depend on their order, as the saved total carries over from one to the next: 3, 3,
    // 3, then 4, 5 and 6. The first three change nothing: a panel, a click and an ad without a
    // type. Ten seconds after the first launch is day 0 and also brings the 24-hour event with the
    // total in its name. At 86405 seconds one full day of 86400 has passed, so the day is 1 and
    // the 24-hour event is no longer expected.
    const Case cases[] = {
        {"panel", "show", 10, 3, {}},
        {"interstitial", "click", 10, 3, {}},
        {"", "show", 10, 3, {}},
        {"interstitial", "show", 10, 4,
         {"firebase.LogEvent(ad_finished, ad_network=Kidoz, ad_type=interstitial, finished_count=4)",
          "firebase.LogEvent(ad_impression_day, day=0)", "firebase.LogEvent(ad_finished_24h_4)"}},
        {"video", "show", 86400 + 5, 5,
         {"firebase.LogEvent(ad_finished, ad_network=Kidoz, ad_type=video, finished_count=5)",
          "firebase.LogEvent(ad_impression_day, day=1)"}},
        // A clock half a day behind the first launch: counted, but no day milestones.
        {"video", "show", -43200, 6,
         {"firebase.LogEvent(ad_finished, ad_network=Kidoz, ad_type=video, finished_count=6)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.event + " " + std::to_string(c.when));
        platform::CallRecorder::Clear();
        at(c.when);
        Pebblin::AnalyticsHelper::TrackAdImpressions("Kidoz", c.event, "between_scenes", c.type);
        EXPECT_EQ(Pebblin::SavedData::GetInt(Pebblin::AnalyticsHelper::TOTAL_ADS_FINISHED, 0), c.total_after);
        // Compares the whole list, so the order of the events counts, and the uncounted rows must
        // send Firebase nothing at all.
        EXPECT_EQ(Calls("firebase"), c.firebase);
    }
}

}  // namespace slidehaul_test
