/*
 * Grows axis-aligned boxes from points or other boxes and carries them through a matrix. An
 * inverted box stands for empty, so growth starts at the first point and empty boxes change
 * nothing they are added to.
 */
#include "platform/render/Bounds.h"

#include <algorithm>
#include <cmath>

namespace platform {

void Bounds::Add(Vec3 p) {
    if (Empty()) {
        min = max = p;
        return;
    }
    min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
}

void Bounds::Add(const Bounds& b) {
    if (b.Empty()) return;
    Add(b.min);
    Add(b.max);
}

Bounds Bounds::Transformed(const Mat4& m) const {
    if (Empty()) return *this;
    const Vec3 c = Centre(), e = Extents();
    Vec3 wc{m.At(0, 0) * c.x + m.At(0, 1) * c.y + m.At(0, 2) * c.z + m.At(0, 3),
            m.At(1, 0) * c.x + m.At(1, 1) * c.y + m.At(1, 2) * c.z + m.At(1, 3),
            m.At(2, 0) * c.x + m.At(2, 1) * c.y + m.At(2, 2) * c.z + m.At(2, 3)};
    // Absolute values give the furthest reach along each world axis whatever the signs: a quarter
    // turn about y takes extents (1, 2, 3) to (3, 2, 1).
    Vec3 we{std::fabs(m.At(0, 0)) * e.x + std::fabs(m.At(0, 1)) * e.y + std::fabs(m.At(0, 2)) * e.z,
            std::fabs(m.At(1, 0)) * e.x + std::fabs(m.At(1, 1)) * e.y + std::fabs(m.At(1, 2)) * e.z,
            std::fabs(m.At(2, 0)) * e.x + std::fabs(m.At(2, 1)) * e.y + std::fabs(m.At(2, 2)) * e.z};
    return {wc - we, wc + we};
}

Bounds Bounds::Of(const std::vector<Vec3>& points) {
    Bounds b;
    for (const Vec3& p : points) b.Add(p);
    return b;
}

}  // namespace platform
