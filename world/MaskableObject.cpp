#include "world/MaskableObject.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "world/CameraDamp.h"

namespace world {

void MaskableObject::SetLayer(int layer) {
    game_object->layer = layer;
    for (platform::Transform* child : game_object->transform.Children()) child->game_object->layer = layer;
}

void MaskableObject::SetMask() {
    SetLayer(MASKED_LAYER);
    mask_state = Masked;
}

void MaskableObject::Update(float dt) {
    if (mask_state != Masked) return;
    off_timer += dt;
    if (off_timer < OFF_TIME) return;
    off_timer = 0;
    if (CameraDamp::IsWallHit(this)) return;
    mask_state = Normal;
    SetLayer(NORMAL_LAYER);
}

// A wall that goes leaves the camera's list, so the list never holds it dangling.
void MaskableObject::OnDisable() { std::erase(CameraDamp::walls, this); }

}  // namespace world
