// A body simulated by the physics world. It moves its object: after each
// physics step the body's pose is written to the object's transform, and a
// transform changed by game code between steps moves the body there (a
// kinematic body is carried there over the step, pushing what it meets).
// The colliders on the object and its children (down to the next body) make
// up its shape. Settings (mass, drag, kinematic, constraints) are public
// fields and take effect at the next physics step.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsHandle.h"

namespace platform {

namespace physics_detail {
struct BodyRecord;
}

enum class ForceMode {
    FORCE,            // mass · distance / time², applied over the step
    ACCELERATION,     // distance / time², applied over the step, mass ignored
    IMPULSE,          // mass · distance / time, at once
    VELOCITY_CHANGE,  // distance / time, at once, mass ignored
};

class Rigidbody : public Component {
public:
    static constexpr int FREEZE_NONE = 0;
    static constexpr int FREEZE_POSITION_X = 2;
    static constexpr int FREEZE_POSITION_Y = 4;
    static constexpr int FREEZE_POSITION_Z = 8;
    static constexpr int FREEZE_ROTATION_X = 16;
    static constexpr int FREEZE_ROTATION_Y = 32;
    static constexpr int FREEZE_ROTATION_Z = 64;
    static constexpr int FREEZE_POSITION = 14;
    static constexpr int FREEZE_ROTATION = 112;
    static constexpr int FREEZE_ALL = 126;

    float mass = 1.0f;
    float drag = 0.0f;           // fraction of velocity lost per second, roughly
    float angular_drag = 0.05f;
    bool use_gravity = true;
    bool is_kinematic = false;
    int constraints = FREEZE_NONE;

    Rigidbody();
    Rigidbody(const Rigidbody& other);
    Rigidbody& operator=(const Rigidbody&) = delete;
    ~Rigidbody() override;

    static void RegisterType();

    void OnEnable() override;
    void OnDisable() override;

    Vec3 Velocity() const;
    void SetVelocity(Vec3 velocity);
    Vec3 AngularVelocity() const;        // radians per second
    void SetAngularVelocity(Vec3 angular_velocity);

    void AddForce(Vec3 force, ForceMode mode = ForceMode::FORCE);
    void AddTorque(Vec3 torque, ForceMode mode = ForceMode::FORCE);
    void AddForceAtPosition(Vec3 force, Vec3 world_point, ForceMode mode = ForceMode::FORCE);

    // Pose of the body (its object's pivot) in the world.
    Vec3 Position() const;
    Quat Rotation() const;
    // Kinematic bodies travel to the pose over the next step; dynamic bodies
    // are placed there.
    void MovePosition(Vec3 position);
    void MoveRotation(Quat rotation);

    bool IsSleeping() const;
    void WakeUp();
    bool InWorld() const { return record.ptr != nullptr; }
    // Names this body for as long as it exists (see Physics::BodyOf).
    PhysicsHandle Handle() const { return handle; }

    // Velocity of the body at a world point (linear plus angular part).
    Vec3 PointVelocity(Vec3 world_point) const;

private:
    friend class PhysicsWorld;
    physics_detail::WorldHandle<physics_detail::BodyRecord> record;
    PhysicsHandle handle;  // a copy gets its own
    // Held until the body enters the world.
    Vec3 pending_velocity;
    Vec3 pending_angular_velocity;
    bool velocity_set = false;           // pending_velocity set by game code
    bool angular_velocity_set = false;
    Vec3 pending_force;
    Vec3 pending_torque;
    bool has_pending_move = false;
    Vec3 pending_move_position;
    bool has_pending_rotation = false;
    Quat pending_move_rotation;
};

}  // namespace platform
