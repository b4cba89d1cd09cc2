// Picks the scale at which the 3D scene is drawn: down while frames run long,
// back up while they have room, never above the full size. The screen UI is
// drawn at the full size whatever the scale, so text and buttons stay sharp.
// Frame intervals are passed in seconds (the time between two displayed
// frames), so the choice can be tested without waiting.
#pragma once

#include <array>

namespace platform {

class ResolutionScaler {
public:
    static constexpr float MIN_SCALE = 0.35f;
    static constexpr float MAX_SCALE = 1.0f;
    // Frames per decision; the median interval of a window decides, so one
    // long frame (a scene load, a hidden tab) moves nothing.
    static constexpr int WINDOW = 12;
    // Slower than this (under 40 frames per second) scales down.
    static constexpr double LONG_FRAME = 1.0 / 40.0;
    // Faster than this (50 frames per second) for UP_WINDOWS windows in a
    // row scales up one step.
    static constexpr double SHORT_FRAME = 1.0 / 50.0;
    static constexpr int UP_WINDOWS = 3;
    static constexpr float UP_STEP = 1.15f;
    // A scale that ran long right after a step up is not tried again for
    // this many windows, twice as long after each further miss.
    static constexpr int CEILING_WINDOWS = 40;
    static constexpr int LONGEST_CEILING_WINDOWS = 16 * CEILING_WINDOWS;

    float Scale() const { return scale; }
    // Takes one frame's interval; true when the scale changed with it.
    bool FrameTook(double seconds);
    void Reset();

private:
    std::array<double, WINDOW> window{};
    int filled = 0;
    int fast_windows = 0;
    int windows_since_up = 1000;
    int ceiling_windows = 0;
    int ceiling_hold = CEILING_WINDOWS;
    int misses = 0;
    float scale = MAX_SCALE;
    float ceiling = MAX_SCALE;
    float before_up = MAX_SCALE;

    bool Decide(double median);
};

}  // namespace platform
