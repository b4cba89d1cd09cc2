// Triangle mesh for drawing: positions, normals, texture coordinates and
// index ranges (sub-meshes), each drawn with its own material slot.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Bounds.h"

namespace platform {

struct MeshData;

struct SubMesh {
    uint32_t first_index = 0;
    uint32_t index_count = 0;
};

// A run of one sub-mesh's triangles that lie together on the ground, with
// the box around them: a renderer leaves out the runs out of sight.
struct MeshRegion {
    int sub_mesh = 0;
    uint32_t first_index = 0;
    uint32_t index_count = 0;
    Bounds bounds;
};

struct Mesh {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    std::vector<uint32_t> indices;
    std::vector<SubMesh> sub_meshes;   // empty: one sub-mesh over all indices
    // Empty, or every index in order, cut into runs (each inside one
    // sub-mesh). Whoever reorders the indices clears it.
    std::vector<MeshRegion> regions;
    // Bumped by whoever edits the arrays so the GPU copy is refreshed.
    uint32_t version = 1;

    int SubMeshCount() const { return sub_meshes.empty() ? 1 : static_cast<int>(sub_meshes.size()); }
    SubMesh SubMeshAt(int i) const {
        if (sub_meshes.empty()) return {0, static_cast<uint32_t>(indices.size())};
        return sub_meshes[static_cast<size_t>(i)];
    }
    // The box around every position, kept until the version changes.
    const Bounds& LocalBounds() const;
    // A drawable copy of collider mesh data (positions, indices, uvs), with normals.
    static Mesh FromData(const MeshData& data);
    // Fills normals from the triangles when none were given.
    void ComputeNormals();
    void Append(const Mesh& other, const Mat4& transform);

    // Named meshes for MeshRenderer's "mesh" shape (combined or loaded meshes).
    static void Register(const std::string& name, std::shared_ptr<const Mesh> mesh);
    static std::shared_ptr<const Mesh> Find(const std::string& name);

private:
    mutable Bounds bounds_cache;
    mutable uint32_t bounds_version = 0;
};

}  // namespace platform
