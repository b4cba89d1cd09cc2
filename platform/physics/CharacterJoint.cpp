/*
 * Ties a joint component to the physics world and reads its settings from content. The
 * constructors and destructor announce the joint's existence, while OnEnable and OnDisable add it
 * to and remove it from the simulation. State and angles are asked of the world, not stored here.
 * RegisterType turns member pointers into setters, so one reader serves all four limits and
 * another both springs.
 */
#include "platform/physics/CharacterJoint.h"

#include "platform/core/TypeBuilder.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

namespace {

// A plain number sets the angle alone and keeps bounciness and contact distance. In an object,
// absent keys keep their present value: {"bounciness": 0.5} on a new joint's low_twist_limit
// leaves the limit at -20.
bool ReadLimit(SoftJointLimit& l, const nlohmann::json& j, FieldSetContext& ctx) {
    if (j.is_number()) {
        l.limit = j.get<float>();
        return true;
    }
    if (!j.is_object()) {
        ctx.error = "joint limit is not a number or {limit, bounciness, contact_distance}";
        return false;
    }
    l.limit = j.value("limit", l.limit);
    l.bounciness = j.value("bounciness", l.bounciness);
    l.contact_distance = j.value("contact_distance", l.contact_distance);
    return true;
}

// Unlike a limit, a spring has no short form as a number. Absent keys keep their value.
bool ReadSpring(SoftJointLimitSpring& s, const nlohmann::json& j, FieldSetContext& ctx) {
    if (!j.is_object()) {
        ctx.error = "joint spring is not {spring, damper}";
        return false;
    }
    s.spring = j.value("spring", s.spring);
    s.damper = j.value("damper", s.damper);
    return true;
}

}  // namespace

CharacterJoint::CharacterJoint() { PhysicsWorld::Get().JointCreated(this); }

// Each setting is listed by hand, so a new field must be added here or copies lose it. The record
// is left out, so a copy starts without a constraint. connected_body_lost is carried over, so a
// copy of a joint whose body was freed is not mistaken for one tied to the world.
CharacterJoint::CharacterJoint(const CharacterJoint& other)
    : Component(other), connected_body(other.connected_body), anchor(other.anchor), axis(other.axis), swing_axis(other.swing_axis),
      low_twist_limit(other.low_twist_limit), high_twist_limit(other.high_twist_limit), swing1_limit(other.swing1_limit),
      swing2_limit(other.swing2_limit), twist_limit_spring(other.twist_limit_spring), swing_limit_spring(other.swing_limit_spring),
      mass_scale(other.mass_scale), connected_mass_scale(other.connected_mass_scale), connected_body_lost(other.connected_body_lost) {
    PhysicsWorld::Get().JointCreated(this);
}

CharacterJoint::~CharacterJoint() { PhysicsWorld::Get().JointDestroyed(this); }

void CharacterJoint::RegisterType() {
    auto limit = [](SoftJointLimit CharacterJoint::*member) {
        // The member pointer is captured by value, so the setter stays valid after this function's
        // locals are gone.
        return [member](CharacterJoint& c, const nlohmann::json& j, FieldSetContext& ctx) { return ReadLimit(c.*member, j, ctx); };
    };
    auto spring = [](SoftJointLimitSpring CharacterJoint::*member) {
        return [member](CharacterJoint& c, const nlohmann::json& j, FieldSetContext& ctx) { return ReadSpring(c.*member, j, ctx); };
    };
    TypeBuilder<CharacterJoint>("CharacterJoint")
        .Field("connected_body", &CharacterJoint::connected_body)
        .Field("anchor", &CharacterJoint::anchor)
        .Field("axis", &CharacterJoint::axis)
        .Field("swing_axis", &CharacterJoint::swing_axis)
        .CustomField("low_twist_limit", limit(&CharacterJoint::low_twist_limit))
        .CustomField("high_twist_limit", limit(&CharacterJoint::high_twist_limit))
        .CustomField("swing1_limit", limit(&CharacterJoint::swing1_limit))
        .CustomField("swing2_limit", limit(&CharacterJoint::swing2_limit))
        .CustomField("twist_limit_spring", spring(&CharacterJoint::twist_limit_spring))
        .CustomField("swing_limit_spring", spring(&CharacterJoint::swing_limit_spring))
        .Field("mass_scale", &CharacterJoint::mass_scale)
        .Field("connected_mass_scale", &CharacterJoint::connected_mass_scale);
}

void CharacterJoint::OnEnable() { PhysicsWorld::Get().AddJoint(this); }
void CharacterJoint::OnDisable() { PhysicsWorld::Get().RemoveJoint(this); }

bool CharacterJoint::InWorld() const { return PhysicsWorld::Exists() && PhysicsWorld::Get().JointInWorld(this); }
// Without a physics world the angles read as zero, the same as at rest; InWorld tells the two
// apart.
Vec3 CharacterJoint::CurrentAngles() const { return PhysicsWorld::Exists() ? PhysicsWorld::Get().JointAngles(this) : Vec3{}; }

}  // namespace platform
