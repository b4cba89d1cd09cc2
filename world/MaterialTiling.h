// A ground tile whose texture offset follows its world position, so tiles
// laid side by side continue one texture across their joins: the texture
// repeats every 8 units. The drawer's offset is updated in place when the
// tile moves or something else changed it.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {
class MeshRenderer;
}

namespace world {

class MaterialTiling : public platform::Component {
public:
    static constexpr float TILE = 8.0f;
    static constexpr float ORIGIN_X = 3.0f;
    static constexpr float ORIGIN_Z = 5.0f;

    platform::Vec2 offset;
    platform::MeshRenderer* mesh_renderer = nullptr;
    platform::Vec3 last_position;
    platform::Vec2 last_offset;   // what this component last gave the drawer
    bool applied = false;

    void Update(float dt) override;
};

}  // namespace world
