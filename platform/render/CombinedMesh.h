// Several meshes merged into one vertex and index buffer, each piece moved
// into place by its own matrix, so a scene's static pieces draw as one mesh
// with one draw per sub-mesh. Indices are 32-bit whatever the vertex count.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Mesh.h"

namespace platform {

// One sub-mesh of a source mesh and where it goes.
struct CombineInstance {
    std::shared_ptr<const Mesh> mesh;
    int sub_mesh = 0;
    Mat4 transform;
};

class CombinedMesh {
public:
    // The instances' triangles in order. Only the vertices a sub-mesh uses
    // are copied, so no two sub-meshes of the result share a vertex.
    // merge_sub_meshes: one sub-mesh over everything; otherwise sub-mesh i
    // holds instance i's triangles. Missing meshes and sub-mesh indices out
    // of range add nothing (and, unmerged, an empty sub-mesh).
    static Mesh Combine(const std::vector<CombineInstance>& instances, bool merge_sub_meshes);

    // Side of the square cells of the ground that Regroup sorts triangles by.
    static constexpr float REGION_SIZE = 8.0f;
    // Groups of fewer triangles keep their order as one region: the order
    // of a see-through piece's faces is the order they blend in.
    static constexpr size_t REGION_MIN_TRIANGLES = 1024;

    // The sub-meshes of `mesh` regrouped: sub-mesh g of the result holds
    // every input sub-mesh i with group[i] == g (group < 0 leaves it out).
    // Where uv[i] is given, every vertex of sub-mesh i takes it. Within a
    // group the triangles are ordered by the REGION_SIZE cell of the ground
    // (x, z) their centre lies in, keeping their order within a cell, and
    // each cell's run becomes one of the result's regions, so a renderer can
    // leave out the parts of a large mesh out of sight. A mesh with one
    // region per group keeps its order and gets no regions.
    struct Regrouping {
        std::vector<int> group;   // per input sub-mesh
        std::vector<bool> set_uv;
        std::vector<Vec2> uv;
        int group_count = 0;
    };
    static Mesh Regroup(const Mesh& mesh, const Regrouping& regrouping);
};

}  // namespace platform
