// A client of the delivery orders, or the pick-up place: a character that
// waves at start and keeps facing the truck.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {
class Animator;
class MeshRenderer;
}  // namespace platform

namespace world {

class MissionTarget : public platform::Component {
public:
    platform::Animator* char_animator = nullptr;
    platform::MeshRenderer* mesh_renderer = nullptr;
    std::vector<platform::Color> materials;
    platform::Transform* char_transform = nullptr;
    platform::Transform* player_transform = nullptr;

    void Start() override;
    void Update(float dt) override;
};

}  // namespace world
