// The launch-long frame-rate reports, with frame time and the web analytics
// client's queue (nothing is sent before the configuration arrives).
#include <gtest/gtest.h>

#include "analytics/FPSTracker.h"
#include "analytics/GoogleAnalytics.h"

namespace slidehaul_test {

using Pebblin::FPSTracker;
using Pebblin::GoogleAnalytics;

namespace {

std::vector<std::string> Events() {
    std::vector<std::string> events;
    for (const auto& item : GoogleAnalytics::url_stack) {
        size_t start = item.url.find("&ec=");
        events.push_back(item.url.substr(start + 1, item.url.find("&ua=") - start - 1));
    }
    return events;
}

}  // namespace

class FPSTracking : public ::testing::Test {
protected:
    void SetUp() override {
        GoogleAnalytics::Reset();
        GoogleAnalytics::state = GoogleAnalytics::STATE_INITIALIZING;
        FPSTracker::Init();
    }
    void TearDown() override { GoogleAnalytics::Reset(); }
    // Frames of dt; the web client's silence counts along unless a hit goes out.
    static void Run(int frames, double dt, double silence) {
        for (int i = 0; i < frames; ++i) {
            GoogleAnalytics::time_from_last_call = silence;
            FPSTracker::Update(dt);
        }
    }
};

TEST_F(FPSTracking, AfterTheFirstMinuteOnce) {
    Run(3050, 0.02, 0.0);  // 61 s at 50 frames per second
    EXPECT_EQ(Events(), (std::vector<std::string>{"ec=FPS&ea=After%201%20min&ev=50"}));
    EXPECT_EQ(FPSTracker::minutes_passed, 1);
}

TEST_F(FPSTracking, LaterMinutesOnlyAfterFiveSilentMinutes) {
    Run(3000, 0.02, 0.0);     // minute 1 at 50
    Run(1500, 0.04, 0.0);     // minute 2 at 25: a hit went out lately, nothing
    Run(1500, 0.04, 300.0);   // minute 3 at 25 after silence: its own rate
    Run(2 * 3000, 0.02, 0.0); // minutes 4 and 5: the fifth reports the overall rate
    const double overall = (3000.0 + 3000.0 + 6000.0) / 300.0;  // frames per second over five minutes
    EXPECT_EQ(Events(), (std::vector<std::string>{"ec=FPS&ea=After%201%20min&ev=50", "ec=FPS&ea=Minute%203&ev=25",
                                                  "ec=FPS&ea=After%205%20min&ev=" + std::to_string(static_cast<int>(overall))}));
}

}  // namespace slidehaul_test
