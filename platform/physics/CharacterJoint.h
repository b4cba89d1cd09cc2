// Ball-and-socket joint with a twist limit about `axis` and two swing
// limits, about `swing_axis` (swing 1) and about axis × swing_axis
// (swing 2). It ties the body on its object to `connected_body`, or to its
// place in the world when that is empty. The anchor is in the body's local
// space; the connected body's anchor is taken from where the two bodies are
// when the joint enters the world. Limits are in degrees. A spring of 0 makes
// the limits hard; a spring above 0 lets the bodies pass the limit and pulls
// them back, damped by `damper`. Destroying or disabling the component
// removes the joint; the connected bodies do not collide with each other.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/Collider.h"

namespace platform {

class Rigidbody;

namespace physics_detail {
struct JointRecord;
}

struct SoftJointLimit {
    float limit = 0.0f;          // degrees
    float bounciness = 0.0f;
    float contact_distance = 0.0f;
};

struct SoftJointLimitSpring {
    float spring = 0.0f;
    float damper = 0.0f;
};

class CharacterJoint : public Component {
public:
    // Null: tied to the world. Set to null when that body is freed; the joint
    // then stays out of the world until it is given another body.
    Rigidbody* connected_body = nullptr;
    Vec3 anchor;
    Vec3 axis = Vec3::Right();
    Vec3 swing_axis = Vec3::Up();
    SoftJointLimit low_twist_limit{-20.0f, 0.0f, 0.0f};
    SoftJointLimit high_twist_limit{70.0f, 0.0f, 0.0f};
    SoftJointLimit swing1_limit{40.0f, 0.0f, 0.0f};
    SoftJointLimit swing2_limit{40.0f, 0.0f, 0.0f};
    SoftJointLimitSpring twist_limit_spring;
    SoftJointLimitSpring swing_limit_spring;
    float mass_scale = 1.0f;
    float connected_mass_scale = 1.0f;

    CharacterJoint();
    CharacterJoint(const CharacterJoint& other);
    CharacterJoint& operator=(const CharacterJoint&) = delete;
    ~CharacterJoint() override;

    static void RegisterType();

    void OnEnable() override;
    void OnDisable() override;

    // True while the constraint acts in the world (both bodies present).
    bool InWorld() const;
    // Measured angles of the connected body relative to the rest pose, in
    // degrees: twist about `axis`, swing about `swing_axis`, swing about the
    // third axis. Zero when not in the world.
    Vec3 CurrentAngles() const;

private:
    friend class PhysicsWorld;
    physics_detail::WorldHandle<physics_detail::JointRecord> record;
    bool connected_body_lost = false;
};

}  // namespace platform
