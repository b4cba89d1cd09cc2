// Caps the frame rate of a windowed run. With a swap interval the display
// honours, the swap itself waits for the display and the pacer waits for
// nothing; where the swap returns at once (a software renderer, a virtual
// display) it sleeps out the rest of the frame. Times are seconds of one
// clock (Window::Seconds), passed in, so the pacing can be tested without
// waiting.
#pragma once

namespace platform {

class FramePacer {
public:
    static constexpr double DEFAULT_RATE = 60.0;
    // A frame ending this close to its full length is left alone, so the
    // jitter of a real vertical sync never costs a display refresh.
    static constexpr double SLACK = 0.1;

    explicit FramePacer(double rate_hz = DEFAULT_RATE) { SetRate(rate_hz); }
    // Frames per second; anything not a sensible display rate means 60.
    void SetRate(double rate_hz);
    double Period() const { return period; }

    // Seconds to sleep now, at the end of a frame, before the next begins.
    double WaitAfterFrame(double now);
    // Call after sleeping (or after a pause): the next frame starts here.
    void FrameStarted(double now) { frame_start = now; }

private:
    double period = 1.0 / DEFAULT_RATE;
    double frame_start = -1.0;
};

}  // namespace platform
