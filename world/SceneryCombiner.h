// Merges the static scenery drawn on one layer when its scene starts (see
// MeshCombiner): the map's authored pieces stay as they are in the content,
// and the running scene draws them as one mesh.
#pragma once

#include <string>

#include "platform/core/Component.h"

namespace world {

class SceneryCombiner : public platform::Component {
public:
    int layer = 0;
    bool generate_collider = false;
    bool cast_shadows = true;
    std::string mesh_name = "Scenery";
    // Off: scenes start as authored (to compare a map before and after).
    static inline bool combine_on_start = true;

    void Start() override;
};

}  // namespace world
