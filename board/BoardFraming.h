// Places the level camera so the whole board and the truck are on screen
// for any screen shape, from a 3:4 tablet to a 9:21 phone and a landscape
// window. The camera keeps its authored rotation and field of view; only its
// position changes. The view leaves the bands of the interface free (the
// counters at the top, the buttons at the bottom) and a margin around the
// board. Refits when the screen size changes.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {
class Camera;
}

namespace board {

class BoardFraming : public platform::Component {
public:
    float margin = 1.0f;          // world units around the board and the truck
    float hud_top = 320.0f;       // reference pixels kept free at the top of the screen
    float hud_bottom = 400.0f;    // and at the bottom
    float hud_side = 30.0f;       // and at either side

    void Awake() override;
    void Start() override;
    void LateUpdate(float dt) override;

    // Gathers the bounds again and fits the camera (after the board or the
    // truck were moved).
    void Refit();
    // The screen rectangle (pixels, origin bottom-left) the bounds are fitted into.
    void FitRect(float& x0, float& y0, float& x1, float& y1) const;
    // World points that must stay on screen: the corners of the board's box
    // and of each of the truck's parts at its resting place, with the margin.
    const std::vector<platform::Vec3>& Points() const { return points; }

private:
    void Gather();
    void Fit();

    platform::Camera* camera = nullptr;
    platform::Vec3 truck_rest;
    bool truck_rest_known = false;
    std::vector<platform::Vec3> points;
    int fitted_width = 0;
    int fitted_height = 0;
    int fits = 0;
};

}  // namespace board
