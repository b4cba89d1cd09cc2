/*
 * Links a collider's life to the physics world: construction and destruction announce it, enabling
 * and disabling add and remove its shape, and the world is asked which body owns it.
 */
#include "platform/physics/Collider.h"

#include "platform/core/TypeBuilder.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

Collider::Collider() { PhysicsWorld::Get().ColliderCreated(this); }

// Copies the settings only; the copy is announced to the world as a collider of its own.
Collider::Collider(const Collider& other)
    : Component(other), is_trigger(other.is_trigger), center(other.center), friction(other.friction), bounciness(other.bounciness) {
    PhysicsWorld::Get().ColliderCreated(this);
}

Collider::~Collider() { PhysicsWorld::Get().ColliderDestroyed(this); }

void Collider::RegisterType() {
    TypeBuilder<Collider>("Collider")
        .Field("is_trigger", &Collider::is_trigger)
        .Field("center", &Collider::center)
        .Field("friction", &Collider::friction)
        .Field("bounciness", &Collider::bounciness);
}

void Collider::OnEnable() { PhysicsWorld::Get().AddCollider(this); }
void Collider::OnDisable() { PhysicsWorld::Get().RemoveCollider(this); }

Rigidbody* Collider::AttachedRigidbody() const {
    // A collider not yet on an object has no place from which to look for a body.
    if (!game_object) return nullptr;
    return PhysicsWorld::Get().OwnerBody(this);
}

}  // namespace platform
