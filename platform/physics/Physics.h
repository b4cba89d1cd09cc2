// The physics world as game code reaches it: ray casts, layer rules,
// gravity, and the hook-ups into the engine's frame and the pointer.
// The world steps inside the engine's fixed step (after components'
// FixedUpdate) and delivers trigger and collision contacts right after.
//
// Contacts: a pair of colliders enters once when it starts touching and
// exits when it separates or one of them leaves the world (disabled,
// deactivated, destroyed); only then can it enter again. Pairs need at least
// one collider on a rigid body (kinematic counts); triggers do not touch
// triggers. Each message goes to every enabled component of the collider's
// object and, for a collider on a child, of its body's object. Collision
// fields: `other` is the other body's object (else the other collider's),
// `normal` points from the other object toward the receiver, and
// `relative_velocity` is the receiver's velocity minus the other's at the
// contact point, taken before the step that made the contact.
#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/PhysicsHandle.h"
#include "platform/physics/RaycastHit.h"

namespace platform {

class Collider;
class GameObject;
class Rigidbody;

// Registers Rigidbody, the colliders and CharacterJoint with the component registry.
void RegisterPhysicsTypes();

class Physics {
public:
    static constexpr int IGNORE_RAYCAST_LAYER = 2;
    static constexpr int ALL_LAYERS = -1;
    static constexpr int DEFAULT_RAYCAST_LAYERS = ~(1 << IGNORE_RAYCAST_LAYER);
    static constexpr float INFINITE_DISTANCE = 1e30f;

    // Closest hit along the ray within max_distance against colliders whose
    // object layer is in layer_mask. Trigger colliders count only when asked.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float max_distance = INFINITE_DISTANCE,
                        int layer_mask = DEFAULT_RAYCAST_LAYERS, bool hit_triggers = false);
    static bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float max_distance = INFINITE_DISTANCE,
                        int layer_mask = DEFAULT_RAYCAST_LAYERS, bool hit_triggers = false);
    // Every hit along the ray, nearest first (one per collider).
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float max_distance = INFINITE_DISTANCE,
                                              int layer_mask = DEFAULT_RAYCAST_LAYERS, bool hit_triggers = false);
    // The same into a buffer the caller keeps, so a check run every frame does not allocate.
    static void RaycastAll(const Ray& ray, float max_distance, int layer_mask, bool hit_triggers, std::vector<RaycastHit>& out);

    // The object under a screen point as the main camera sees it: the body's
    // object when the hit collider belongs to a body, else the collider's.
    static GameObject* PickObject(Vec2 screen);
    // Makes PickObject the input layer's picker for presses on objects.
    static void InstallPicker();

    static void SetGravity(Vec3 gravity);
    static Vec3 Gravity();
    // Layers that ignore each other neither touch nor report contacts.
    static void IgnoreLayerCollision(int layer_a, int layer_b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer_a, int layer_b);

    // One physics step of dt seconds: settings and moved transforms into the
    // world, simulate, poses back into transforms, contacts delivered. The
    // engine calls it each fixed step; benchmarks and tools may call it.
    static void Simulate(float dt);
    // Rebuilds the Bullet world from scratch, putting the enabled components
    // back in their original order, so a scene built after it steps exactly
    // as in a fresh process. Layer rules and gravity are kept.
    static void Reset();

    // Components named by their handles (Collider::Handle, Rigidbody::Handle):
    // null once the component is freed, whatever is made after it.
    static bool IsLive(PhysicsHandle handle);
    static Collider* ColliderOf(PhysicsHandle handle);
    static Rigidbody* BodyOf(PhysicsHandle handle);
};

}  // namespace platform
