/*
 * Derives the drawer's texture offset from the tile's world x and z.
 */
#include "world/MaterialTiling.h"

#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"

namespace world {

void MaterialTiling::Update(float) {
    if (!mesh_renderer) mesh_renderer = game_object->GetComponent<platform::MeshRenderer>();
    if (!mesh_renderer) return;
    platform::Vec3 p = transform()->Position();
    if (applied && p == last_position && mesh_renderer->texture_offset == last_offset) return;
    // At x = 3 the offset is 0 and at x = 11 it is -1, one whole repeat.
    offset = {(ORIGIN_X - p.x) / TILE, (ORIGIN_Z - p.z) / TILE};
    mesh_renderer->texture_offset = offset;
    last_offset = offset;
    last_position = p;
    applied = true;
}

}  // namespace world
