#include "platform/render/ResolutionScaler.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// Longer intervals count as this long: a paused or hidden page says nothing
// about drawing.
constexpr double LONGEST_INTERVAL = 0.5;
// Drawing time follows the pixel count, the square of the scale; a step
// down aims a little under the budget and takes at most half the scale.
constexpr double AIM = 0.9;
constexpr float BIGGEST_DOWN_STEP = 0.5f;
constexpr float SMALLEST_DOWN_STEP = 0.9f;
}  // namespace

bool ResolutionScaler::FrameTook(double seconds) {
    if (!(seconds >= 0.0)) return false;
    window[static_cast<size_t>(filled++)] = std::min(seconds, LONGEST_INTERVAL);
    if (filled < WINDOW) return false;
    filled = 0;
    std::array<double, WINDOW> sorted = window;
    std::nth_element(sorted.begin(), sorted.begin() + WINDOW / 2, sorted.end());
    return Decide(sorted[WINDOW / 2]);
}

bool ResolutionScaler::Decide(double median) {
    ++windows_since_up;
    if (ceiling < MAX_SCALE && ++ceiling_windows >= ceiling_hold) {
        ceiling = MAX_SCALE;
        ceiling_windows = 0;
    }
    const float old = scale;
    if (median > LONG_FRAME) {
        fast_windows = 0;
        if (windows_since_up <= 2 && scale > before_up) {
            // The step up did not fit: back to where it came from, and
            // that step stays out of reach for a while.
            ceiling_hold = std::min(CEILING_WINDOWS << std::min(misses++, 4), LONGEST_CEILING_WINDOWS);
            ceiling = before_up;
            ceiling_windows = 0;
            scale = before_up;
        } else {
            const float factor = static_cast<float>(std::sqrt(AIM * LONG_FRAME / median));
            scale *= std::clamp(factor, BIGGEST_DOWN_STEP, SMALLEST_DOWN_STEP);
        }
    } else if (median < SHORT_FRAME && scale < ceiling) {
        if (++fast_windows >= UP_WINDOWS) {
            fast_windows = 0;
            before_up = scale;
            windows_since_up = 0;
            scale = std::min(ceiling, scale * UP_STEP);
        }
    } else {
        fast_windows = 0;
    }
    scale = std::clamp(scale, MIN_SCALE, MAX_SCALE);
    return scale != old;
}

void ResolutionScaler::Reset() { *this = ResolutionScaler(); }

}  // namespace platform
