/*
 * Registers the box shape, fits it around a mesh and hands out its size as shape parameters.
 */
#include "platform/physics/BoxCollider.h"

#include <algorithm>

#include "platform/core/TypeBuilder.h"
#include "platform/physics/MeshData.h"

namespace platform {

void BoxCollider::RegisterType() {
    TypeBuilder<BoxCollider>("BoxCollider").Base("Collider").Field("size", &BoxCollider::size);
}

void BoxCollider::FitToMesh(const MeshData& mesh) {
    // An empty mesh leaves center and size as they were.
    if (mesh.positions.empty()) return;
    Vec3 lo = mesh.positions[0], hi = mesh.positions[0];
    for (const Vec3& p : mesh.positions) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    // Vertices with x from -1 to 3 give center.x 1 and size.x 4.
    center = (lo + hi) * 0.5f;
    size = hi - lo;
}

void BoxCollider::ShapeParams(float out[4]) const {
    out[0] = size.x;
    out[1] = size.y;
    out[2] = size.z;
    out[3] = 0;
}

}  // namespace platform
