/*
 * Rotates the object about its y axis by speed times frame time, so the turn rate does not depend
 * on the frame rate.
 */
#include "town/Turntable.h"

#include "platform/content/Animator.h"
#include "platform/core/GameObject.h"

namespace town {

void Turntable::Awake() { animator = game_object->GetComponent<platform::Animator>(); }

void Turntable::Update(float dt) {
    bool unlocking = animator && animator->IsInState(UNLOCK_STATE);
    transform()->Rotate({0, (unlocking ? unlock_degrees_per_second : degrees_per_second) * dt, 0});
}

}  // namespace town
