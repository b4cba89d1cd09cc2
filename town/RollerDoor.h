// The look of the garage building's roller door: the shutter rolls down
// while the door animation's boolean "door_closed" is set and up when it
// is cleared, at a fixed speed.
#pragma once

#include "platform/core/Component.h"

namespace platform {
class Animator;
class MeshRenderer;
}  // namespace platform

namespace town {

class RollerDoor : public platform::Component {
public:
    static constexpr const char* CLOSED_BOOL = "door_closed";

    platform::MeshRenderer* shutter = nullptr;
    float closed_height = 5.0f;   // the doorway's height; the shutter's top stays put
    float open_height = 0.6f;
    float speed = 6.0f;           // units per second

    void Awake() override;
    void Update(float dt) override;
    float Height() const { return height; }

private:
    platform::Animator* animator = nullptr;
    float height = 0;
    float top = 0;
};

}  // namespace town
