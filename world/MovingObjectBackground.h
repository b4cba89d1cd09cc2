// A background object that slides along x from xStart to xTarget at xSpeed
// (fractions of the way per second), then jumps back and slides again.
#pragma once

#include "platform/core/Component.h"

namespace world {

class MovingObjectBackground : public platform::Component {
public:
    float xStart = 0;
    float xTarget = 0;
    float xSpeed = 0;
    float currentX = 0;
    float deltaTime = 0;   // progress of the slide, 0..1

    void Update(float dt) override;
};

}  // namespace world
