// Capsule around `center`: total `height` (caps included) along the local
// axis `direction` (0 x, 1 y, 2 z) and `radius`.
#pragma once

#include "platform/physics/Collider.h"

namespace platform {

class CapsuleCollider : public Collider {
public:
    static constexpr int KIND = 3;
    static constexpr int DIRECTION_X = 0;
    static constexpr int DIRECTION_Y = 1;
    static constexpr int DIRECTION_Z = 2;
    float radius = 0.5f;
    float height = 2.0f;
    int direction = DIRECTION_Y;

    static void RegisterType();

    int ShapeKind() const override { return KIND; }
    void ShapeParams(float out[4]) const override;
};

}  // namespace platform
