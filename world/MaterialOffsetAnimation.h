// A texture that scrolls: its drawer's main texture offset moves along v at
// y_speed texture units per second, kept within [0, 1) so a long run loses
// no precision.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {
class MeshRenderer;
}

namespace world {

class MaterialOffsetAnimation : public platform::Component {
public:
    float y_speed = 0;
    platform::Vec2 offset;
    platform::MeshRenderer* material = nullptr;

    void Start() override;
    void Update(float dt) override;
};

}  // namespace world
