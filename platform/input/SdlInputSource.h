// Feeds platform::Input from SDL events of the window: the mouse and the
// first finger down become the pointer (window coordinates turned into
// drawable pixels with the origin at the bottom left; further fingers are
// ignored until it lifts), arrow keys / WASD and a drag on the on-screen
// joystick become the joystick axes (none while something covers the
// view), and the game's keys are fed as key
// presses. Closing the window asks to quit; hiding or minimising it pauses.
// SDL stays out of this header.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/core/Math.h"
#include "platform/input/TouchJoystick.h"

namespace platform {

class SdlInputSource {
public:
    explicit SdlInputSource(void* sdl_window);

    // Handles every pending event; false when the player asked to quit.
    bool Poll();
    // Screen point of a window point (window coordinates, origin top-left).
    Vec2 ToScreen(float window_x, float window_y) const;
    // Axes from the keys now held (for tests of the mapping).
    static Vec2 AxesFromKeys(bool left, bool right, bool up, bool down);

    bool feed_pointer = true;   // off while an input script drives the pointer
    std::function<void(int, int)> on_resize;
    // True when the window was hidden or minimised, false when it shows again.
    std::function<void(bool)> on_pause;
    // The on-screen joystick, shown and used while enabled (driving scenes)
    // and not covered.
    static TouchJoystick& Joystick();

private:
    void PointerDown(Vec2 p);
    void PointerMove(Vec2 p);
    void PointerUp(Vec2 p);
    void FeedAxes();
    void FingerEvent(uint32_t type, int64_t finger, Vec2 p);

    void* window;
    bool stick_drag = false;
    bool pointer_down = false;
    bool finger_down = false;   // the pointer is held by a finger, not the mouse
    int64_t finger_id = 0;
    Vec2 key_axes;
    Vec2 last_fed = {0, 0};
};

}  // namespace platform
