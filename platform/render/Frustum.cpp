#include "platform/render/Frustum.h"

#include <cmath>

namespace platform {

namespace {
struct Vec4Row {
    float x, y, z, w;
};
}  // namespace

Frustum::Frustum(const Mat4& vp) {
    // Clip space keeps -w <= x, y, z <= w: each bound is row 3 plus or minus one row.
    auto row = [&](int r) { return Vec4Row{vp.At(r, 0), vp.At(r, 1), vp.At(r, 2), vp.At(r, 3)}; };
    const Vec4Row w = row(3);
    for (int axis = 0; axis < 3; ++axis) {
        const Vec4Row a = row(axis);
        for (int side = 0; side < 2; ++side) {
            const float s = side == 0 ? 1.0f : -1.0f;
            Plane& p = planes[axis * 2 + side];
            p.normal = {w.x + s * a.x, w.y + s * a.y, w.z + s * a.z};
            p.d = w.w + s * a.w;
            const float len = p.normal.Length();
            if (len > 1e-12f) {
                p.normal = p.normal * (1.0f / len);
                p.d /= len;
            }
        }
    }
}

bool Frustum::Intersects(const Bounds& b) const {
    if (b.Empty()) return false;
    for (const Plane& p : planes) {
        // The box's corner farthest along the plane's normal.
        Vec3 far{p.normal.x >= 0 ? b.max.x : b.min.x, p.normal.y >= 0 ? b.max.y : b.min.y, p.normal.z >= 0 ? b.max.z : b.min.z};
        if (Vec3::Dot(p.normal, far) + p.d < 0) return false;
    }
    return true;
}

}  // namespace platform
