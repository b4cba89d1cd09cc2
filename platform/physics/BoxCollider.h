// Box of size (x, y, z) centred on `center`.
#pragma once

#include "platform/physics/Collider.h"

namespace platform {

struct MeshData;

class BoxCollider : public Collider {
public:
    static constexpr int KIND = 1;
    Vec3 size = Vec3::One();

    static void RegisterType();
    // Encloses the mesh's vertices (in the object's local space).
    void FitToMesh(const MeshData& mesh);

    int ShapeKind() const override { return KIND; }
    void ShapeParams(float out[4]) const override;
};

}  // namespace platform
