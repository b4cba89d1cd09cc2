// A loose cargo box of an area map. While free it stands under a thin light
// beam; the truck bumping into it puts it on the truck's stack (through the
// cargo manager, after the physics step). On the stack the first box rides
// rigidly on the cargo bed and every further box stands on the one below on
// a soft joint; a dropped box can be picked up again 2 seconds later.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Component.h"

namespace platform {
class BoxCollider;
class CharacterJoint;
class LineRenderer;
class Rigidbody;
}  // namespace platform

namespace world {

class CargoBox : public platform::Component {
public:
    static constexpr int STATE_FREE = 0;
    static constexpr int STATE_EQUIPED = 1;
    static constexpr int STATE_DROPED = 2;
    static constexpr float DROP_TIME = 2.0f;
    static constexpr float STACK_GAP = 0.05f;
    static constexpr float BEAM_HEIGHT = 6.0f;
    static constexpr float BEAM_WIDTH = 0.03f;

    int state = STATE_FREE;
    std::vector<std::string> meshes;       // look variants (mesh shapes); empty keeps the authored one
    platform::Color linematerial{1, 1, 1, 1};
    platform::BoxCollider* collider = nullptr;
    platform::Rigidbody* body = nullptr;
    platform::CharacterJoint* joint = nullptr;
    float drop_timer = 0.0f;
    platform::GameObject* line = nullptr;
    platform::LineRenderer* lr = nullptr;

    void Start() override;
    void Update(float dt) override;
    void OnDestroy() override;
    void OnCollisionEnter(const platform::Collision& collision) override;

    void AddToStack(platform::Transform* container, platform::Transform* parent_box, bool first);
    void RemoveFromStack();
    // Height of the box as drawn (its mesh size times its scale).
    float RenderedHeight() const;

private:
    void DrawLine();
    void UpdateLine();
    void DestroyLine();
};

}  // namespace world
