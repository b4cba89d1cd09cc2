#include "platform/input/TouchJoystick.h"

#include <algorithm>

#include "platform/input/ScreenCover.h"

namespace platform {

namespace {
constexpr float MM_PER_INCH = 25.4f;
}

TouchJoystick& TouchJoystick::Screen() {
    static TouchJoystick stick;
    return stick;
}

bool TouchJoystick::Shown() const { return enabled && !ScreenCover::Any(); }

float TouchJoystick::PixelsOfMm(float mm, float dpi) { return mm / MM_PER_INCH * dpi; }

float TouchJoystick::DiameterMm(float dpi) const { return dpi > 0 ? radius * 2 / dpi * MM_PER_INCH : 0; }

void TouchJoystick::Layout(int screen_width, int screen_height, float dpi) {
    // On a screen too small for the physical size the stick keeps to a third
    // of its short side, so it never covers the whole view.
    float shortest = static_cast<float>(std::max(1, std::min(screen_width, screen_height)));
    radius = std::min(PixelsOfMm(DIAMETER_MM, dpi) * 0.5f, shortest / 6);
    float side = PixelsOfMm(SIDE_MARGIN_MM, dpi) + radius;
    float x = hand == Hand::LEFT ? side : static_cast<float>(screen_width) - side;
    centre = {x, PixelsOfMm(BOTTOM_MARGIN_MM, dpi) + radius};
}

}  // namespace platform
