// One location's frame rate, measured for ten seconds of frames after the
// delay and reported once per install.
#include "analytics/GoogleAnalytics.h"
#include "analytics/SceneFPSTracker.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "tests/services/ServicesFixture.h"

namespace slidehaul_test {

using Pebblin::GoogleAnalytics;
using Pebblin::SceneFPSTracker;

// Drives a tracker with chosen frame times and checks what it leaves behind: events in the
// analytics queue, a flag in the saved data, lines in the log and, with the console open, a text
// on screen. Frames() calls Update directly, so the measured rate follows from the frame time
// alone, and Events() cuts the comparable part out of the queued URLs. The tracker's instance, the
// console hook and the analytics state are static, so each test sets them up afresh and clears
// them at its end.
class SceneFPS : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        GoogleAnalytics::Reset();
        // In this state the events the tests expect are found waiting in url_stack, where Events()
        // reads them.
        GoogleAnalytics::state = GoogleAnalytics::STATE_INITIALIZING;
        SceneFPSTracker::instance = nullptr;
        SceneFPSTracker::console_open = nullptr;
    }
    void TearDown() override {
        GoogleAnalytics::Reset();
        SceneFPSTracker::instance = nullptr;
        SceneFPSTracker::console_open = nullptr;
        ServicesFixture::TearDown();
    }
    static void Frames(SceneFPSTracker& tracker, int n, float dt) {
        for (int i = 0; i < n; ++i) tracker.Update(dt);
    }
    static std::vector<std::string> Events() {
        std::vector<std::string> events;
        for (const auto& item : GoogleAnalytics::url_stack) {
            // The search includes the ampersand but the cut starts one past it and ends before
            // "&ua=", so the result runs from "ec=" to the end of the "ev" value.
            size_t start = item.url.find("&ec=");
            events.push_back(item.url.substr(start + 1, item.url.find("&ua=") - start - 1));
        }
        return events;
    }
};

TEST_F(SceneFPS, MeasuredOncePerInstallAndLocation) {
    for (int launch = 0; launch < 2; ++launch) {
        // A new tracker per pass plays the part of a new launch, while the saved data stays; the
        // flag stored by the first pass stops the second from measuring.
        SceneFPSTracker tracker;
        tracker.locationName = "Truck garage";
        tracker.Awake();
        tracker.Start();
        // 251 frames of 0.02 s make 5.02 s, one frame more than the delay.
        Frames(tracker, 251, 0.02f);  // the 5 s delay
        EXPECT_EQ(tracker.measuringInProgress, launch == 0);
        // 600 frames of 0.02 s make 12 s, enough to complete the ten seconds.
        Frames(tracker, 600, 0.02f);
        EXPECT_FALSE(tracker.measuringInProgress);
        tracker.OnDestroy();
    }
    // One event for two launches; 1 / 0.02 gives the 50 in both "el" and "ev", and the location is
    // percent-encoded.
    EXPECT_EQ(Events(), (std::vector<std::string>{"ec=FPS&ea=Truck%20garage%20%28Android%29&el=50&ev=50"}));
    EXPECT_EQ(Pebblin::SavedData::GetInt("tracked FPS_Truck garage (Android)", 0), 1);
    EXPECT_TRUE(LogHas("FPS tracked successfully for 'Truck garage'"));
    EXPECT_TRUE(LogHas("FPS already tracked in 'Truck garage'"));
}

TEST_F(SceneFPS, WithTheConsoleOpenItIsShownNotStored) {
    SceneFPSTracker::console_open = [] { return true; };
    SceneFPSTracker tracker;
    tracker.locationName = "Map";
    tracker.StartMeasuring(0.0f);
    // The first Update ends the zero delay; the other 410 make 10.25 s, just over ten, at 1 /
    // 0.025 = 40 frames a second.
    Frames(tracker, 1 + 410, 0.025f);
    EXPECT_TRUE(Events().empty());
    EXPECT_FALSE(Pebblin::SavedData::HasKey(tracker.SavedDataKey()));
    EXPECT_TRUE(LogHas("'Map' average FPS: 40. Measure duration: 10s."));
}

TEST_F(SceneFPS, WithTheConsoleOpenTheResultShowsOnScreenForTenSeconds) {
    SceneFPSTracker::console_open = [] { return true; };
    auto* tracker = platform::Engine::CreateObject("Tracker")->AddComponent<SceneFPSTracker>();
    tracker->locationName = "Farm";
    tracker->StartMeasuring(0.0f);
    Frames(*tracker, 1 + 410, 0.025f);
    ASSERT_NE(tracker->debugText, nullptr);
    platform::GameObject* container = platform::Engine::Find("Tracker/FPS measure container", true);
    ASSERT_NE(container, nullptr);
    EXPECT_NE(container->GetComponent<platform::Canvas>(), nullptr);
    EXPECT_EQ(platform::Engine::Find("Tracker/FPS measure container/Text", true), tracker->debugText->game_object);
    EXPECT_EQ(tracker->debugText->text, "'Farm' average FPS: 40. Measure duration: 10s.");
    EXPECT_EQ(tracker->debugText->font_size, 30.0f);
    EXPECT_FALSE(tracker->debugText->raycast_target);
    EXPECT_TRUE(container->ActiveSelf());
    // Shown 9 frames ago.
    Frames(*tracker, 385, 0.025f);
    // 9 + 385 = 394 frames of 0.025 s make 9.85 s on show.
    EXPECT_TRUE(container->ActiveSelf()) << "still within its ten seconds";
    // 20 more frames bring it to 10.35 s, past the limit.
    Frames(*tracker, 20, 0.025f);
    EXPECT_FALSE(container->ActiveSelf());
    platform::Engine::Reset();
}

TEST_F(SceneFPS, StoppedBeforeAnyFrameReportsNothing) {
    SceneFPSTracker tracker;
    tracker.locationName = "Beach";
    tracker.StartMeasuring(0.0f);
    tracker.Update(0.02f);  // the delay ends, measuring begins
    ASSERT_TRUE(tracker.measuringInProgress);
    tracker.StopMeasuring(true);
    EXPECT_FALSE(tracker.measuringInProgress);
    EXPECT_TRUE(Events().empty());
    EXPECT_FALSE(Pebblin::SavedData::HasKey(tracker.SavedDataKey()));
    // Stopped with frames counted, it reports at once.
    tracker.StartMeasuring(0.0f);
    // One Update for the delay, then 30 frames in 0.6 s, which gives 50 without waiting for ten
    // seconds.
    Frames(tracker, 1 + 30, 0.02f);
    tracker.StopMeasuring(true);
    EXPECT_EQ(Events(), (std::vector<std::string>{"ec=FPS&ea=Beach%20%28Android%29&el=50&ev=50"}));
}

TEST_F(SceneFPS, DefaultMeansTheActiveScene) {
    SceneFPSTracker tracker;
    // Letter case and surrounding spaces do not matter, but the whole word must match, as
    // "defaults" shows below.
    for (const char* name : {"default", " Default ", "DEFAULT"}) {
        tracker.locationName = name;
        EXPECT_EQ(tracker.TrackingLocation(), platform::Engine::ActiveScene().name) << name;
    }
    tracker.locationName = "defaults";
    EXPECT_EQ(tracker.TrackingLocation(), "defaults");
}

}  // namespace slidehaul_test
