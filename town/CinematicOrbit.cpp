/*
 * Scales the turn by dt, so its speed ignores the frame rate.
 */
#include "town/CinematicOrbit.h"

#include "platform/core/Transform.h"

namespace town {

void CinematicOrbit::Update(float dt) { transform()->Rotate({0, degrees_per_second * dt, 0}); }

}  // namespace town
