/*
 * Turns a frame rate into a period and reports how much of it is left.
 */
#include "platform/render/FramePacer.h"

namespace platform {

void FramePacer::SetRate(double rate_hz) {
    constexpr double MIN_RATE = 20.0, MAX_RATE = 500.0;
    period = 1.0 / (rate_hz >= MIN_RATE && rate_hz <= MAX_RATE ? rate_hz : DEFAULT_RATE);
}

double FramePacer::WaitAfterFrame(double now) {
    if (frame_start < 0.0) {
        frame_start = now;
        return 0.0;
    }
    double left = period - (now - frame_start);
    // At 60 Hz a remainder under 1.67 ms gives 0.
    return left > period * SLACK ? left : 0.0;
}

}  // namespace platform
