// Counts frames over the whole launch and reports the average frame rate to
// web analytics (category "FPS") after the first and the fifth minute, and
// after any later minute whose web analytics had been silent for five
// minutes, with that minute's own rate. Static, main thread only.
#pragma once

#include <cstdint>

namespace Pebblin {

class FPSTracker {
public:
    static constexpr const char* CATEGORY = "FPS";
    static constexpr double SILENCE_BEFORE_MINUTE_REPORT = 300.0;

    static inline double total_time = 0.0;
    static inline double last_minute_time = 0.0;
    static inline int64_t total_frames = 0;
    static inline int64_t last_minute_frames = 0;
    static inline int64_t minutes_passed = 0;

    static void Init();
    // The per-frame step, with the frame's scaled delta time.
    static void Update(double delta_time);
};

}  // namespace Pebblin
