// The space a camera (or the light's shadow map) draws: six planes taken from
// its view-projection matrix. A box wholly outside one plane is not drawn.
#pragma once

#include "platform/core/Math.h"
#include "platform/render/Bounds.h"

namespace platform {

class Frustum {
public:
    // Everything inside: a frustum that culls nothing.
    Frustum() = default;
    explicit Frustum(const Mat4& view_proj);

    // False only when the box is surely out of sight; an empty box is out.
    bool Intersects(const Bounds& b) const;

private:
    struct Plane {
        Vec3 normal;
        float d = 1;   // inside: Dot(normal, p) + d >= 0
    };
    Plane planes[6];
};

}  // namespace platform
