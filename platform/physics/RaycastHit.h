// One intersection of a ray with a collider.
#pragma once

#include "platform/core/Math.h"

namespace platform {

class Collider;
class GameObject;
class Rigidbody;

struct RaycastHit {
    Collider* collider = nullptr;
    GameObject* game_object = nullptr;   // the collider's object
    Rigidbody* rigidbody = nullptr;      // the body the collider belongs to, if any
    Vec3 point;
    Vec3 normal;                         // faces the ray's origin
    float distance = 0.0f;
    // Mesh colliders only: the hit triangle and the texture coordinate
    // interpolated from its vertices; triangle_index is -1 elsewhere.
    int triangle_index = -1;
    Vec2 texture_coord;
};

}  // namespace platform
