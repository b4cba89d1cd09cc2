// What the game does when its window is hidden or minimised (a phone app
// going to the background) and when it shows again: no frames run meanwhile
// (the frame loop waits for events), changes not yet saved are written so an
// app killed in the background keeps them, sound is muted, and the ad layer
// is told.
#pragma once

namespace app {

class AppPause {
public:
    // Repeated calls with the same value do nothing.
    void Set(bool paused);
    bool Paused() const { return paused; }

private:
    bool paused = false;
    float volume_before = 1.0f;
};

}  // namespace app
