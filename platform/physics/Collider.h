// Base of the collision shapes. A collider belongs to the nearest rigid body
// on its object or above it; without one it is static scenery. The object's
// layer decides which ray casts and contacts see it. Disabling the component
// or its object takes the shape out of the physics world.
#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/PhysicsHandle.h"

namespace platform {

class Rigidbody;

namespace physics_detail {
struct ColliderRecord;
// A pointer owned by the physics world; copies of a component start without one.
template <class T>
struct WorldHandle {
    T* ptr = nullptr;
    WorldHandle() = default;
    WorldHandle(const WorldHandle&) {}
    WorldHandle& operator=(const WorldHandle&) { return *this; }
};
}  // namespace physics_detail

class Collider : public Component {
public:
    bool is_trigger = false;
    Vec3 center;                 // offset of the shape in the object's local space
    float friction = 0.6f;
    float bounciness = 0.0f;

    Collider();
    Collider(const Collider& other);
    Collider& operator=(const Collider&) = delete;
    ~Collider() override;

    static void RegisterType();

    void OnEnable() override;
    void OnDisable() override;

    // The rigid body that moves this collider, or null for static scenery.
    Rigidbody* AttachedRigidbody() const;
    // True while the shape is in the physics world.
    bool InWorld() const { return record.ptr != nullptr; }
    // Names this collider for as long as it exists (see Physics::ColliderOf).
    PhysicsHandle Handle() const { return handle; }

    // Shape parameters in the collider's local space (before the object's
    // scale). A change is picked up at the next physics step or query.
    virtual int ShapeKind() const = 0;
    virtual void ShapeParams(float out[4]) const = 0;
    virtual const void* ShapeSource() const { return nullptr; }

private:
    friend class PhysicsWorld;
    physics_detail::WorldHandle<physics_detail::ColliderRecord> record;
    std::uint64_t id = 0;        // registration order; orders contact events
    PhysicsHandle handle;        // a copy gets its own
};

}  // namespace platform
