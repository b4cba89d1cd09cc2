#include "world/MaterialOffsetAnimation.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"

namespace world {

void MaterialOffsetAnimation::Start() {
    material = game_object->GetComponent<platform::MeshRenderer>();
    if (material) offset = material->texture_offset;
}

void MaterialOffsetAnimation::Update(float dt) {
    if (!material) return;
    float y = offset.y + y_speed * dt;
    y -= std::floor(y);
    // A tiny negative value wraps to 1 in float; that is 0 again.
    if (!(y < 1.0f)) y = 0;
    offset.y = y;
    material->texture_offset.y = offset.y;
}

}  // namespace world
