// Sphere of `radius` around `center`; the largest axis of the object's scale
// scales the radius.
#pragma once

#include "platform/physics/Collider.h"

namespace platform {

class SphereCollider : public Collider {
public:
    static constexpr int KIND = 2;
    float radius = 0.5f;

    static void RegisterType();

    int ShapeKind() const override { return KIND; }
    void ShapeParams(float out[4]) const override;
};

}  // namespace platform
