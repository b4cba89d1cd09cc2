#pragma once
// Turning of the world's walkers and animals around the vertical axis.

#include <cmath>

namespace world {

// Yaw in degrees that faces along (dx, dz) on the ground; 0 faces +z.
inline float GroundYaw(float dx, float dz) { return std::atan2(dx, dz) * 57.29577951308232f; }

}  // namespace world
