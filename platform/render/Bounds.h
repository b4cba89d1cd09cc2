// An axis-aligned box: what a mesh or a part of it takes up, in its own
// space or moved into the world by a matrix.
#pragma once

#include <vector>

#include "platform/core/Math.h"

namespace platform {

struct Bounds {
    Vec3 min{1, 1, 1};
    Vec3 max{-1, -1, -1};   // min above max: empty

    bool Empty() const { return min.x > max.x || min.y > max.y || min.z > max.z; }
    void Add(Vec3 p);
    void Add(const Bounds& b);
    Vec3 Centre() const { return (min + max) * 0.5f; }
    Vec3 Extents() const { return (max - min) * 0.5f; }
    // The box around this box moved by `m` (an affine matrix).
    Bounds Transformed(const Mat4& m) const;
    static Bounds Of(const std::vector<Vec3>& points);
};

}  // namespace platform
