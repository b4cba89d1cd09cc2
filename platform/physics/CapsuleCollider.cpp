/*
 * Registers the capsule's fields and packs its dimensions into four floats.
 */
#include "platform/physics/CapsuleCollider.h"

#include "platform/core/TypeBuilder.h"

namespace platform {

void CapsuleCollider::RegisterType() {
    TypeBuilder<CapsuleCollider>("CapsuleCollider")
        .Base("Collider")
        .Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field("direction", &CapsuleCollider::direction);
}

void CapsuleCollider::ShapeParams(float out[4]) const {
    out[0] = radius;
    out[1] = height;
    // The axis number travels as a float, which holds 0, 1 and 2 exactly.
    out[2] = static_cast<float>(direction);
    out[3] = 0;
}

}  // namespace platform
