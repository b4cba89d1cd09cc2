/*
 * Passes one layer's scenery to MeshCombiner at start, unless combine_on_start is off.
 */
#include "world/SceneryCombiner.h"

#include "world/MeshCombiner.h"

namespace world {

void SceneryCombiner::Start() {
    if (combine_on_start) MeshCombiner::CombineMesh(layer, generate_collider, cast_shadows, mesh_name);
}

}  // namespace world
