/*
 * Each frame adds to launch-long and per-minute totals of time and frames; when launch time
 * crosses the next whole minute, both rates are computed, the minute's totals restart and at most
 * one event goes to GoogleAnalytics.
 */
#include "analytics/FPSTracker.h"

#include <cmath>
#include <string>

#include "analytics/GoogleAnalytics.h"

namespace Pebblin {

namespace {

// Nearest integer, halves to the even neighbour.
int32_t RoundedRate(int64_t frames, double seconds) {
    if (seconds <= 0.0) return 0;
    return static_cast<int32_t>(std::nearbyint(static_cast<double>(frames) / seconds));
}

}  // namespace

void FPSTracker::Init() {
    total_time = last_minute_time = 0.0;
    total_frames = last_minute_frames = minutes_passed = 0;
}

void FPSTracker::Update(double delta_time) {
    total_time += delta_time;
    last_minute_time += delta_time;
    ++total_frames;
    ++last_minute_frames;
    // The boundary follows from the minutes already counted: with 4 passed, nothing more happens
    // until total_time reaches 300 seconds.
    if (total_time < static_cast<double>(minutes_passed + 1) * 60.0) return;
    ++minutes_passed;
    const int32_t overall = RoundedRate(total_frames, total_time);
    const int32_t last_minute = RoundedRate(last_minute_frames, last_minute_time);
    // Cleared after last_minute is computed, and also in minutes that send no report, so the next
    // rate covers its own minute alone.
    last_minute_time = 0.0;
    last_minute_frames = 0;
    if (minutes_passed == 1) {
        GoogleAnalytics::TrackEvent(CATEGORY, std::string("After 1 min"), std::nullopt, overall);
    } else if (minutes_passed == 5) {
        GoogleAnalytics::TrackEvent(CATEGORY, std::string("After 5 min"), std::nullopt, overall);
    } else if (GoogleAnalytics::time_from_last_call >= SILENCE_BEFORE_MINUTE_REPORT) {
        GoogleAnalytics::TrackEvent(CATEGORY, "Minute " + std::to_string(minutes_passed), std::nullopt, last_minute);
    }
}

}  // namespace Pebblin
