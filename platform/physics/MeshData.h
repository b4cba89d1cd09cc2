// Triangle mesh as plain data, shared by mesh colliders and the renderer:
// vertex positions, three indices per triangle into them, and one texture
// coordinate per vertex (empty when the mesh has none).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

struct MeshData {
    std::vector<Vec3> positions;
    std::vector<std::uint32_t> indices;
    std::vector<Vec2> uvs;
};

}  // namespace platform
