/*
 * Registers the sphere collider type and supplies its radius as shape parameters.
 */
#include "platform/physics/SphereCollider.h"

#include "platform/core/TypeBuilder.h"

namespace platform {

void SphereCollider::RegisterType() {
    TypeBuilder<SphereCollider>("SphereCollider").Base("Collider").Field("radius", &SphereCollider::radius);
}

void SphereCollider::ShapeParams(float out[4]) const {
    out[0] = radius;
    // Unused slots are zeroed, so all four values are defined.
    out[1] = out[2] = out[3] = 0;
}

}  // namespace platform
