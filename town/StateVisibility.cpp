/*
 * Switches the target each frame to match the animator's state, and keeps it hidden if Awake found
 * no animator.
 */
#include "town/StateVisibility.h"

#include "platform/content/Animator.h"
#include "platform/core/GameObject.h"

namespace town {

void StateVisibility::Awake() { animator = game_object->GetComponent<platform::Animator>(); }

void StateVisibility::Update(float) {
    if (!target) return;
    bool shown = animator && animator->IsInState(shown_state);
    if (target->ActiveSelf() != shown) target->SetActive(shown);
}

}  // namespace town
