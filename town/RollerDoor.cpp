/*
 * Each frame moves the shutter's height toward the animator's goal without overshooting it. Awake
 * must first record the starting height and top edge that Update works from.
 */
#include "town/RollerDoor.h"

#include <algorithm>

#include "platform/content/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"

namespace town {

void RollerDoor::Awake() {
    animator = game_object->GetComponent<platform::Animator>();
    if (!shutter) return;
    height = shutter->size.y;
    top = shutter->transform()->local_position.y + height * 0.5f;
}

void RollerDoor::Update(float dt) {
    if (!shutter) return;
    float goal = animator && animator->GetBool(CLOSED_BOOL) ? closed_height : open_height;
    if (height == goal) return;
    height = height < goal ? std::min(goal, height + speed * dt) : std::max(goal, height - speed * dt);
    shutter->size.y = height;
    // The position is the shutter's centre: with top 5, a height of 3 puts it at 3.5.
    shutter->transform()->local_position.y = top - height * 0.5f;
}

}  // namespace town
