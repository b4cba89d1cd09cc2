/*
 * Slides an object along x by adding up a 0 to 1 progress and interpolating between two ends.
 */
#include "world/MovingObjectBackground.h"

#include "platform/core/GameObject.h"

namespace world {

void MovingObjectBackground::Update(float dt) {
    deltaTime = platform::Mathf::Clamp01(deltaTime + dt * xSpeed);
    currentX = platform::Mathf::LerpUnclamped(xStart, xTarget, deltaTime);
    platform::Vec3 p = transform()->Position();
    transform()->SetPosition({currentX, p.y, p.z});
    // Reset after the move, so the object reaches xTarget before it jumps back.
    if (deltaTime >= 1.0f) deltaTime = 0;
}

}  // namespace world
