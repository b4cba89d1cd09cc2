// Triangle mesh collider. Ray hits report the hit triangle and the texture
// coordinate interpolated from its vertices. On a dynamic (non-kinematic)
// body the mesh acts as its convex hull, as a moving concave mesh cannot be
// simulated; static and kinematic meshes keep every triangle. `convex`
// asks for the hull everywhere.
#pragma once

#include <memory>

#include "platform/physics/Collider.h"
#include "platform/physics/MeshData.h"

namespace platform {

class MeshCollider : public Collider {
public:
    static constexpr int KIND = 4;
    std::shared_ptr<const MeshData> mesh;
    bool convex = false;

    static void RegisterType();
    void SetMesh(MeshData data) { mesh = std::make_shared<const MeshData>(std::move(data)); }

    int ShapeKind() const override { return KIND; }
    void ShapeParams(float out[4]) const override;
    const void* ShapeSource() const override { return mesh.get(); }
};

}  // namespace platform
