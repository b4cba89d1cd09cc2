/*
 * Passes velocities, forces and poses from game code to the Bullet body that PhysicsWorld holds
 * for a component, or keeps them in the pending fields while no body can take them. Setters and
 * force methods ask Driven for a dynamic body and otherwise store the value. The velocity getters
 * follow the same choice, so a stored value can be read back. Calls that push or speed up a Bullet
 * body also activate it, because Bullet does not move a sleeping body.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

namespace {
// The Bullet body that takes velocities and forces now. Null while the body
// is out of the world or still kinematic there after game code cleared
// is_kinematic: what is set meanwhile waits for the next step.
btRigidBody* Driven(const Rigidbody* rb) {
    btRigidBody* b = PhysicsWorld::Get().BulletBody(rb);
    return b && !b->isKinematicObject() ? b : nullptr;
}
}  // namespace

// The world knows a body from constructor to destructor; being in the simulation is separate and
// follows OnEnable and OnDisable.
Rigidbody::Rigidbody() { PhysicsWorld::Get().BodyCreated(this); }

// Only the settings are copied. Pending velocities, forces and moves start at their defaults, and
// the copy registers as a body of its own.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other), mass(other.mass), drag(other.drag), angular_drag(other.angular_drag), use_gravity(other.use_gravity),
      is_kinematic(other.is_kinematic), constraints(other.constraints) {
    PhysicsWorld::Get().BodyCreated(this);
}

Rigidbody::~Rigidbody() { PhysicsWorld::Get().BodyDestroyed(this); }

void Rigidbody::RegisterType() {
    TypeBuilder<Rigidbody>("Rigidbody")
        .Field("mass", &Rigidbody::mass)
        .Field("drag", &Rigidbody::drag)
        .Field("angular_drag", &Rigidbody::angular_drag)
        .Field("use_gravity", &Rigidbody::use_gravity)
        .Field("is_kinematic", &Rigidbody::is_kinematic)
        .Field("constraints", &Rigidbody::constraints)
        .Operation("WakeUp", &Rigidbody::WakeUp);
}

void Rigidbody::OnEnable() { PhysicsWorld::Get().AddBody(this); }
void Rigidbody::OnDisable() { PhysicsWorld::Get().RemoveBody(this); }

Vec3 Rigidbody::Velocity() const {
    if (btRigidBody* b = PhysicsWorld::Get().BulletBody(this)) {
        // With is_kinematic cleared but the Bullet body still kinematic, SetVelocity has written
        // to the pending field. Reading Bullet here would hand back the old speed instead of the
        // one just set.
        if (b->isKinematicObject() && !is_kinematic && velocity_set) return pending_velocity;
        return FromBt(b->getLinearVelocity());
    }
    return pending_velocity;
}

void Rigidbody::SetVelocity(Vec3 velocity) {
    if (is_kinematic) return;  // a kinematic body's speed comes from its moves
    btRigidBody* b = Driven(this);
    if (!b) {
        pending_velocity = velocity;
        velocity_set = true;
        return;
    }
    b->setLinearVelocity(ToBt(velocity));
    // Setting a velocity does not wake a Bullet body by itself. A zero velocity leaves a sleeping
    // body asleep.
    if (velocity != Vec3::Zero()) b->activate(true);
}

Vec3 Rigidbody::AngularVelocity() const {
    if (btRigidBody* b = PhysicsWorld::Get().BulletBody(this)) {
        if (b->isKinematicObject() && !is_kinematic && angular_velocity_set) return pending_angular_velocity;
        return FromBt(b->getAngularVelocity());
    }
    return pending_angular_velocity;
}

void Rigidbody::SetAngularVelocity(Vec3 angular_velocity) {
    if (is_kinematic) return;
    btRigidBody* b = Driven(this);
    if (!b) {
        pending_angular_velocity = angular_velocity;
        angular_velocity_set = true;
        return;
    }
    b->setAngularVelocity(ToBt(angular_velocity));
    if (angular_velocity != Vec3::Zero()) b->activate(true);
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    if (is_kinematic) return;
    btRigidBody* b = Driven(this);
    // The mass is recovered from Bullet's inverse mass. An inverse of 0 marks an immovable body
    // and gives m = 0, which avoids a division by zero.
    float m = b ? (b->getInvMass() > 0 ? 1.0f / b->getInvMass() : 0.0f) : mass;
    switch (mode) {
        case ForceMode::FORCE:
            if (b) b->applyCentralForce(ToBt(force));
            else pending_force += force;
            break;
        case ForceMode::ACCELERATION:
            if (b) b->applyCentralForce(ToBt(force * m));
            else pending_force += force * m;
            break;
        // Held impulses become velocity at once: an impulse of 10 on mass 2 adds 5. Starting from
        // Velocity() lets several calls add up, since after the first one it returns the pending
        // value.
        case ForceMode::IMPULSE:
            if (b) b->applyCentralImpulse(ToBt(force));
            else if (mass > 0) pending_velocity = Velocity() + force / mass, velocity_set = true;
            break;
        case ForceMode::VELOCITY_CHANGE:
            // setLinearVelocity does not apply the linear factor as Bullet's impulse calls do, so
            // the change is multiplied by it here; an axis with factor 0 gains no speed.
            if (b) b->setLinearVelocity(b->getLinearVelocity() + ToBt(force) * b->getLinearFactor());
            else pending_velocity = Velocity() + force, velocity_set = true;
            break;
    }
    if (b && force != Vec3::Zero()) b->activate(true);
}

void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
    if (is_kinematic) return;
    btRigidBody* b = Driven(this);
    if (!b) {
        // Without the shape's inertia only the plain torque can wait.
        if (mode == ForceMode::FORCE || mode == ForceMode::ACCELERATION) pending_torque += torque;
        else pending_angular_velocity = AngularVelocity() + torque, angular_velocity_set = true;
        return;
    }
    btVector3 t = ToBt(torque);
    switch (mode) {
        case ForceMode::FORCE: b->applyTorque(t); break;
        case ForceMode::ACCELERATION: {
            // Bullet stores the inverse inertia along the body's own axes. An axis with inverse 0
            // cannot turn and gets inertia 0, so no torque arises on it.
            btVector3 inv = b->getInvInertiaDiagLocal();
            btVector3 inertia(inv.x() > 0 ? 1 / inv.x() : 0, inv.y() > 0 ? 1 / inv.y() : 0, inv.z() > 0 ? 1 / inv.z() : 0);
            const btMatrix3x3& basis = b->getWorldTransform().getBasis();
            // The torque is turned into body axes, scaled by the inertia there and turned back.
            // Bullet later multiplies by the inverse inertia, which cancels the scaling: with
            // inertia (2, 4, 4) and no rotation, (1, 0, 0) is applied as (2, 0, 0) and yields an
            // angular acceleration of 1.
            b->applyTorque(basis * (inertia * (basis.transpose() * t)));
            break;
        }
        case ForceMode::IMPULSE: b->applyTorqueImpulse(t); break;
        case ForceMode::VELOCITY_CHANGE: b->setAngularVelocity(b->getAngularVelocity() + t * b->getAngularFactor()); break;
    }
    if (torque != Vec3::Zero()) b->activate(true);
}

void Rigidbody::AddForceAtPosition(Vec3 force, Vec3 world_point, ForceMode mode) {
    if (is_kinematic) return;
    btRigidBody* b = Driven(this);
    // While no body takes forces, the force waits as a central one and world_point is not used.
    if (!b) {
        AddForce(force, mode);
        return;
    }
    // Bullet expects the offset from the centre of mass, in world axes, not the point itself.
    btVector3 rel = ToBt(world_point) - b->getCenterOfMassPosition();
    btVector3 f = ToBt(force);
    float m = b->getInvMass() > 0 ? 1.0f / b->getInvMass() : 0.0f;
    switch (mode) {
        case ForceMode::FORCE: b->applyForce(f, rel); break;
        case ForceMode::ACCELERATION: b->applyForce(f * m, rel); break;
        case ForceMode::IMPULSE: b->applyImpulse(f, rel); break;
        // Bullet divides an impulse by the mass, so multiplying by m first makes the linear
        // velocity change by exactly f.
        case ForceMode::VELOCITY_CHANGE: b->applyImpulse(f * m, rel); break;
    }
    if (force != Vec3::Zero()) b->activate(true);
}

Vec3 Rigidbody::Position() const {
    if (btRigidBody* b = PhysicsWorld::Get().BulletBody(this)) return FromBt(b->getWorldTransform().getOrigin());
    return game_object ? game_object->transform.Position() : Vec3::Zero();
}

Quat Rigidbody::Rotation() const {
    if (btRigidBody* b = PhysicsWorld::Get().BulletBody(this)) {
        btQuaternion q = b->getWorldTransform().getRotation();
        return {q.x(), q.y(), q.z(), q.w()};
    }
    return game_object ? game_object->transform.Rotation() : Quat::Identity();
}

// Only records the target; nothing moves during the call. The rotation is filled with the current
// one unless MoveRotation has already asked for another, so the two calls combine in either order.
void Rigidbody::MovePosition(Vec3 position) {
    has_pending_move = true;
    pending_move_position = position;
    if (!has_pending_rotation) pending_move_rotation = Rotation();
}

void Rigidbody::MoveRotation(Quat rotation) {
    has_pending_rotation = true;
    pending_move_rotation = rotation;
    if (!has_pending_move) pending_move_position = Position();
}

// A body without a Bullet counterpart counts as not sleeping.
bool Rigidbody::IsSleeping() const {
    btRigidBody* b = PhysicsWorld::Get().BulletBody(this);
    return b && !b->isActive();
}

void Rigidbody::WakeUp() {
    if (btRigidBody* b = PhysicsWorld::Get().BulletBody(this)) b->activate(true);
}

// Bullet adds the angular velocity crossed with the offset: spinning at (0, 0, 2), a point at
// offset (3, 0, 0) gains (0, 6, 0). Without a Bullet body only the held linear velocity is
// returned.
Vec3 Rigidbody::PointVelocity(Vec3 world_point) const {
    if (btRigidBody* b = PhysicsWorld::Get().BulletBody(this))
        return FromBt(b->getVelocityInLocalPoint(ToBt(world_point) - b->getCenterOfMassPosition()));
    return pending_velocity;
}

}  // namespace platform
