// The on-screen stick of the driving scenes: a ring the player's thumb drags
// a knob in. It is sized in millimetres from the display's density, so it is
// the same thumb-sized target on a phone, a tablet or a browser frame, and
// sits in the lower corner of the thumb the player chose. It shows and takes
// presses only while a driving scene enables it and nothing covers the view.
#pragma once

#include "platform/core/Math.h"

namespace platform {

struct TouchJoystick {
    enum class Hand { LEFT = 0, RIGHT = 1 };

    static constexpr float DIAMETER_MM = 18.0f;
    static constexpr float SIDE_MARGIN_MM = 4.0f;     // from the screen's side to the ring
    static constexpr float BOTTOM_MARGIN_MM = 7.0f;   // clear of a phone's gesture bar
    static constexpr float KNOB_TRAVEL = 0.6f;        // of the radius
    static constexpr float KNOB_RADIUS = 0.45f;       // of the radius
    // A dark rim and a soft shadow around a light face: the rim stands out on
    // snow and sand, the face on grass and asphalt.
    static constexpr Color RIM = {0.11f, 0.21f, 0.34f, 0.92f};
    static constexpr Color FACE = {1, 1, 1, 0.7f};
    static constexpr Color SHADOW = {0, 0, 0, 0.25f};
    static constexpr Color KNOB = {1, 1, 1, 1};
    static constexpr float RIM_WIDTH = 0.1f;          // of the radius

    bool enabled = false;
    Hand hand = Hand::LEFT;
    Vec2 centre = {200, 260};   // screen pixels, origin bottom-left
    float radius = 150;
    bool held = false;
    Vec2 knob;                  // axes while held, each in [-1, 1]

    // The one stick of the screen.
    static TouchJoystick& Screen();

    // Enabled and not covered: drawn, and presses on it steer.
    bool Shown() const;
    // Radius and centre for a screen of this size and density.
    void Layout(int screen_width, int screen_height, float dpi);
    static float PixelsOfMm(float mm, float dpi);
    float DiameterMm(float dpi) const;
};

}  // namespace platform
