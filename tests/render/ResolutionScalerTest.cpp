#include "platform/render/ResolutionScaler.h"

#include <cmath>
#include <functional>
#include <limits>

#include <gtest/gtest.h>

using platform::ResolutionScaler;

namespace {

// Frame interval as a function of the scale: fixed work plus filling
// pixels, which grows with the square of the scale; with a display refresh,
// a frame takes whole refreshes.
struct Device {
    double fixed;
    double fill_at_full;
    double refresh = 0.0;
    double Interval(float scale) const {
        const double work = fixed + fill_at_full * scale * scale;
        return refresh > 0.0 ? std::ceil(work / refresh) * refresh : work;
    }
};

struct Outcome {
    int changes = 0;
    int slow_frames_after_settling = 0;
};

Outcome Play(ResolutionScaler& s, const Device& d, int frames, int settle = 0) {
    Outcome r;
    for (int i = 0; i < frames; ++i) {
        const double t = d.Interval(s.Scale());
        if (i >= settle && t > ResolutionScaler::LONG_FRAME) ++r.slow_frames_after_settling;
        if (s.FrameTook(t)) ++r.changes;
    }
    return r;
}

}  // namespace

TEST(ResolutionScaler, SettlesWhereFramesFitTheBudget) {
    struct Case {
        const char* what;
        Device device;
        float lowest, highest;   // where the scale ends
        int frames_to_settle;
    };
    const Case cases[] = {
        // A fast device never leaves the full size.
        {"fast", {0.004, 0.008}, 1.0f, 1.0f, 0},
        // Software drawing at a high pixel ratio: 6 frames a second at full size.
        {"software at ratio 2", {0.003, 0.160}, 0.35f, 0.40f, 60},
        // Fits at about 0.55 of the full size.
        {"middle", {0.004, 0.065}, 0.45f, 0.58f, 150},
        // Even the smallest scale is slow: it stays there.
        {"hopeless", {0.080, 0.100}, 0.35f, 0.35f, 60},
    };
    for (const Case& c : cases) {
        ResolutionScaler s;
        Play(s, c.device, 3000);
        EXPECT_GE(s.Scale(), c.lowest) << c.what;
        EXPECT_LE(s.Scale(), c.highest) << c.what;
        ResolutionScaler again;
        Play(again, c.device, c.frames_to_settle);
        EXPECT_LE(std::fabs(again.Scale() - s.Scale()), 0.12f) << c.what << ": settled too slowly";
    }
}

TEST(ResolutionScaler, DoesNotSwingBetweenTwoScales) {
    // At 60 Hz the full size misses every other refresh (30 frames a
    // second) and one step below makes every one: a naive controller would
    // go up and down every few windows.
    ResolutionScaler s;
    const Device d{0.004, 0.0135, 1.0 / 60.0};
    const Outcome r = Play(s, d, 6000, 200);
    // The first drop, then a few tries of the full size, each longer apart.
    EXPECT_LE(r.changes, 12);
    EXPECT_LT(r.slow_frames_after_settling, 6000 / 10);
}

TEST(ResolutionScaler, ComesBackUpWhenFramesGetFast) {
    ResolutionScaler s;
    Play(s, {0.003, 0.160}, 200);
    ASSERT_LT(s.Scale(), 0.5f);
    Play(s, {0.004, 0.006}, 1000);
    EXPECT_EQ(s.Scale(), 1.0f);
}

TEST(ResolutionScaler, OneLongFrameOrNonsenseMovesNothing) {
    ResolutionScaler s;
    for (int i = 0; i < 10 * ResolutionScaler::WINDOW; ++i) {
        double t = 0.016;
        if (i % ResolutionScaler::WINDOW == 3) t = 2.0;   // a scene load
        if (i % ResolutionScaler::WINDOW == 5) t = -1.0;
        if (i % ResolutionScaler::WINDOW == 7) t = std::numeric_limits<double>::quiet_NaN();
        EXPECT_FALSE(s.FrameTook(t)) << "frame " << i;
    }
    EXPECT_EQ(s.Scale(), 1.0f);
}
