/*
 * Gives game code one static entry to the single PhysicsWorld: ray casts, gravity, layer rules,
 * stepping and handle look-ups are passed on, and no state is kept here. RegisterPhysicsTypes
 * announces the component types. InstallPicker connects PickObject to the input layer, so a press
 * goes from screen point to camera ray to closest collider to game object.
 */
#include "platform/physics/Physics.h"

#include "platform/core/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace platform {

void RegisterPhysicsTypes() {
    Collider::RegisterType();
    BoxCollider::RegisterType();
    SphereCollider::RegisterType();
    CapsuleCollider::RegisterType();
    MeshCollider::RegisterType();
    Rigidbody::RegisterType();
    CharacterJoint::RegisterType();
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float max_distance, int layer_mask, bool hit_triggers) {
    return PhysicsWorld::Get().Raycast(ray, max_distance, layer_mask, hit_triggers, hit);
}

bool Physics::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float max_distance, int layer_mask, bool hit_triggers) {
    // The direction may have any length other than zero: PhysicsWorld::RaycastAll normalises it,
    // so max_distance stays in world units. A zero direction gives no hit.
    return Raycast(Ray{origin, direction}, hit, max_distance, layer_mask, hit_triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float max_distance, int layer_mask, bool hit_triggers) {
    std::vector<RaycastHit> hits;
    PhysicsWorld::Get().RaycastAll(ray, max_distance, layer_mask, hit_triggers, hits);
    return hits;
}

void Physics::RaycastAll(const Ray& ray, float max_distance, int layer_mask, bool hit_triggers, std::vector<RaycastHit>& out) {
    PhysicsWorld::Get().RaycastAll(ray, max_distance, layer_mask, hit_triggers, out);
}

GameObject* Physics::PickObject(Vec2 screen) {
    Camera* camera = Camera::Main();
    if (!camera) return nullptr;
    RaycastHit hit;
    // The ray ends at the camera's far clip, so what lies beyond the drawn range is not picked.
    // Triggers and the ignore-raycast layer are left out as well.
    if (!Raycast(camera->ScreenPointToRay(screen), hit, camera->far_clip, DEFAULT_RAYCAST_LAYERS, false)) return nullptr;
    return hit.rigidbody ? hit.rigidbody->game_object : hit.game_object;
}

// The lambda captures nothing and PickObject looks up the main camera on each call, so one install
// holds when the main camera changes.
void Physics::InstallPicker() { Input::SetPicker([](Vec2 screen) { return PickObject(screen); }); }

void Physics::SetGravity(Vec3 gravity) { PhysicsWorld::Get().SetGravity(gravity); }
Vec3 Physics::Gravity() { return PhysicsWorld::Get().Gravity(); }

void Physics::IgnoreLayerCollision(int layer_a, int layer_b, bool ignore) { PhysicsWorld::Get().IgnoreLayerCollision(layer_a, layer_b, ignore); }
bool Physics::GetIgnoreLayerCollision(int layer_a, int layer_b) { return PhysicsWorld::Get().LayersIgnore(layer_a, layer_b); }

void Physics::Simulate(float dt) { PhysicsWorld::Get().Simulate(dt); }
void Physics::Reset() { PhysicsWorld::Get().Reset(); }

// Both kinds are tried because a handle does not say whether it names a collider or a body.
bool Physics::IsLive(PhysicsHandle handle) { return ColliderOf(handle) || BodyOf(handle); }
Collider* Physics::ColliderOf(PhysicsHandle handle) { return PhysicsWorld::Get().ColliderOf(handle); }
Rigidbody* Physics::BodyOf(PhysicsHandle handle) { return PhysicsWorld::Get().BodyOf(handle); }

}  // namespace platform
