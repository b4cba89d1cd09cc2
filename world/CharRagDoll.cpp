/*
 * Gathers the bodies and colliders of the figure and its children once in Start, then flips them
 * all against the animator in EnableRagDoll.
 */
#include "world/CharRagDoll.h"

#include "platform/content/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace world {

void CharRagDoll::Start() {
    bodies.clear();
    colliders.clear();
    game_object->GetComponentsInChildren<platform::Rigidbody>(bodies, true);
    game_object->GetComponentsInChildren<platform::Collider>(colliders, true);
    EnableRagDoll(false);
}

void CharRagDoll::EnableRagDoll(bool on) {
    on_now = on;
    for (platform::Rigidbody* b : bodies) b->is_kinematic = !on;
    for (platform::Collider* c : colliders) c->SetEnabled(on);
    if (animator) animator->SetEnabled(!on);
    // The bodies are already dynamic here; a kinematic one would not take the impulse.
    if (on && !bodies.empty()) bodies.front()->AddForce(force_on_enable, platform::ForceMode::IMPULSE);
}

}  // namespace world
