/*
 * Copies the animator's state to the banner each frame, touching it only on a change; with no
 * animator the banner is kept hidden.
 */
#include "town/GiftBanner.h"

#include "platform/content/Animator.h"
#include "platform/core/GameObject.h"

namespace town {

void GiftBanner::Awake() { animator = game_object->GetComponent<platform::Animator>(); }

void GiftBanner::Update(float) {
    if (!banner) return;
    bool shown = animator && animator->IsInState(shown_state);
    if (banner->ActiveSelf() != shown) banner->SetActive(shown);
}

}  // namespace town
