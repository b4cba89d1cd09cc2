// Switches a jointed figure between its animation and the physics: off, its
// bodies are carried kinematically and its colliders are out of the world;
// on, the bodies fall under gravity on their joints, with a push to the first
// one. Starts off; the figure's content (an animation event) turns it on.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {
class Animator;
class Collider;
class Rigidbody;
}  // namespace platform

namespace world {

class CharRagDoll : public platform::Component {
public:
    platform::Animator* animator = nullptr;
    platform::Vec3 force_on_enable;
    std::vector<platform::Rigidbody*> bodies;
    std::vector<platform::Collider*> colliders;

    void Start() override;

    void EnableRagDoll(bool on);
    // For content: animation events call operations without arguments.
    void RagDollOn() { EnableRagDoll(true); }
    void RagDollOff() { EnableRagDoll(false); }
    bool IsOn() const { return on_now; }

private:
    bool on_now = false;
};

}  // namespace world
