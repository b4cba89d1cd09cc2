#include <algorithm>
#include <cmath>

#include "tests/physics/PhysicsScene.h"

namespace physics_test {

class Joints : public PhysicsScene {
protected:
    // A kinematic cart carrying a base box and `count` boxes jointed on top.
    std::vector<GameObject*> Stack(int count, float swing, float twist) {
        std::vector<GameObject*> boxes;
        GameObject* base = Box("Base", {0, 0.5f, 0}, true);
        boxes.push_back(base);
        for (int i = 1; i <= count; ++i) {
            GameObject* b = Box("Box" + std::to_string(i), {0, 0.5f + i * 1.05f, 0}, false);
            auto* rb = b->GetComponent<Rigidbody>();
            rb->mass = 0.3f;
            rb->drag = 3;
            rb->angular_drag = 3;
            auto* j = b->AddComponent<CharacterJoint>();
            j->connected_body = boxes.back()->GetComponent<Rigidbody>();
            j->anchor = {0, -0.525f, 0};
            j->axis = {0, 1, 0};
            j->swing_axis = {1, 0, 0};
            j->low_twist_limit.limit = -twist;
            j->high_twist_limit.limit = twist;
            j->swing1_limit.limit = swing;
            j->swing2_limit.limit = swing;
            j->connected_mass_scale = 0.8f;
            boxes.push_back(b);
        }
        return boxes;
    }
};

TEST_F(Joints, StackSwaysAndStaysWithinLimits) {
    constexpr float SWING = 10.0f, TWIST = 5.0f;
    std::vector<GameObject*> stack = Stack(4, SWING, TWIST);
    GameObject* base = stack[0];
    float max_swing = 0, max_twist = 0, excess = 0;
    int samples = 0;
    for (int i = 0; i < 400; ++i) {
        // Drive off, back and forth, and turn, as the truck does.
        float t = i * 0.02f;
        base->transform.local_position.x = 1.5f * (1.0f - std::cos(t * 2.0f));
        base->transform.local_rotation = Quat::Euler(0, 10.0f * (1.0f - std::cos(t * 3.0f)), 0);
        Steps(1);
        for (size_t k = 1; k < stack.size(); ++k) {
            auto* j = stack[k]->GetComponent<CharacterJoint>();
            ASSERT_TRUE(j->InWorld());
            Vec3 a = j->CurrentAngles();
            float swing = std::sqrt(a.y * a.y + a.z * a.z);
            max_twist = std::max(max_twist, std::fabs(a.x));
            max_swing = std::max(max_swing, swing);
            excess += std::max(0.0f, swing - SWING);
            ++samples;
        }
    }
    EXPECT_GT(max_swing, 0.5f * SWING) << "the stack should sway";
    // Bullet enforces a limit once it is passed, so a box swinging into it
    // overshoots by about a step of its swing and is pushed back over a few
    // steps: bounded peaks, small on average. Without limits the driving
    // would tip the boxes by tens of degrees.
    EXPECT_LE(max_swing, SWING * 1.6f);
    EXPECT_LE(max_twist, TWIST * 1.6f);
    EXPECT_LT(excess / samples, 1.0f);
    // Still stacked: each box above the one below it.
    for (size_t k = 1; k < stack.size(); ++k) {
        Vec3 below = stack[k - 1]->transform.Position(), here = stack[k]->transform.Position();
        EXPECT_NEAR(Vec3::Distance(below, here), 1.05f, 0.1f) << k;
    }
}

TEST_F(Joints, UnevenTwistRangeIsKept) {
    GameObject* b = Box("Hanging", {0, 5, 0});
    auto* rb = b->GetComponent<Rigidbody>();
    rb->use_gravity = false;
    auto* j = b->AddComponent<CharacterJoint>();  // held to its place in the world
    j->axis = {0, 1, 0};
    j->swing_axis = {1, 0, 0};
    j->low_twist_limit.limit = -10;
    j->high_twist_limit.limit = 40;
    j->swing1_limit.limit = 20;
    j->swing2_limit.limit = 30;
    struct Case {
        Vec3 torque;
        int angle;       // 0 twist, 1 swing about swing_axis, 2 about axis × swing_axis (here -z)
        float expected;
    };
    const Case cases[] = {
        {{0, 5, 0}, 0, 40}, {{0, -5, 0}, 0, -10}, {{5, 0, 0}, 1, 20}, {{-5, 0, 0}, 1, -20}, {{0, 0, -5}, 2, 30}, {{0, 0, 5}, 2, -30},
    };
    for (const Case& c : cases) {
        b->transform.SetRotation(Quat::Identity());
        rb->SetAngularVelocity({});
        j->SetEnabled(false);
        j->SetEnabled(true);
        for (int i = 0; i < 100; ++i) {
            rb->AddTorque(c.torque);
            Steps(1);
        }
        Vec3 a = j->CurrentAngles();
        float got = c.angle == 0 ? a.x : c.angle == 1 ? a.y : a.z;
        EXPECT_NEAR(got, c.expected, 2.0f) << c.torque.x << "," << c.torque.y << "," << c.torque.z;
        EXPECT_NEAR(Vec3::Distance(b->transform.Position(), {0, 5, 0}), 0.0f, 0.05f);
    }
}

TEST_F(Joints, RemovingTheJointFreesTheBody) {
    Ground();
    std::vector<GameObject*> stack = Stack(2, 5, 5);
    Steps(20);
    GameObject* top = stack[2];
    float y = top->transform.Position().y;
    EXPECT_NEAR(y, 0.5f + 2 * 1.05f, 0.1f);
    // Free both boxes and pull the top one sideways; it falls off.
    Engine::Destroy(stack[1]->GetComponent<CharacterJoint>());
    Engine::Destroy(top->GetComponent<CharacterJoint>());
    Steps(1);
    EXPECT_FALSE(top->GetComponent<CharacterJoint>());
    top->GetComponent<Rigidbody>()->SetVelocity({4, 0, 0});
    Steps(100);
    EXPECT_LT(top->transform.Position().y, 1.0f);
}

TEST_F(Joints, DeactivatingAnObjectDropsItsJointAndReactivatingRestoresIt) {
    std::vector<GameObject*> stack = Stack(1, 5, 5);
    GameObject* top = stack[1];
    auto* j = top->GetComponent<CharacterJoint>();
    Steps(2);
    EXPECT_TRUE(j->InWorld());
    top->SetActive(false);
    EXPECT_FALSE(j->InWorld());
    // Moved while inactive, the joint picks up the new rest pose.
    top->transform.SetPosition({0, 3, 0});
    top->SetActive(true);
    Steps(1);
    EXPECT_TRUE(j->InWorld());
    Steps(50);
    EXPECT_NEAR(top->transform.Position().y, 3.0f, 0.05f);
    // The connected body going away drops the joint; it waits for it.
    stack[0]->SetActive(false);
    EXPECT_FALSE(j->InWorld());
    stack[0]->SetActive(true);
    Steps(1);
    EXPECT_TRUE(j->InWorld());
}

TEST_F(Joints, SpringLetsTheLimitGive) {
    auto swing_under_load = [](float spring) {
        Engine::Reset();
        Physics::Reset();
        GameObject* b = Box("Arm", {0, 5, 1});
        auto* j = b->AddComponent<CharacterJoint>();
        j->anchor = {0, 0, -1};
        j->axis = {0, 0, 1};
        j->swing_axis = {0, 1, 0};
        j->swing1_limit.limit = 5;
        j->swing2_limit.limit = 5;
        j->low_twist_limit.limit = -5;
        j->high_twist_limit.limit = 5;
        j->swing_limit_spring.spring = spring;
        j->swing_limit_spring.damper = spring > 0 ? 1.0f : 0.0f;
        Steps(100);
        Vec3 a = j->CurrentAngles();
        return std::max(std::fabs(a.y), std::fabs(a.z));
    };
    float hard = swing_under_load(0);
    float soft = swing_under_load(5);
    EXPECT_LE(hard, 6.5f);
    EXPECT_GT(soft, hard + 1.0f);
}

TEST_F(Joints, DestroyedConnectedBodyDoesNotCrash) {
    std::vector<GameObject*> stack = Stack(1, 5, 5);
    Steps(2);
    Engine::Destroy(stack[0]);
    Steps(5);
    auto* j = stack[1]->GetComponent<CharacterJoint>();
    EXPECT_FALSE(j->InWorld());
    EXPECT_LT(stack[1]->transform.Position().y, 1.55f);
}

}  // namespace physics_test

namespace physics_test {

// The cargo sequence: a loose box is picked up onto a moving truck, rides on
// a joint, and is dropped again.
TEST_F(Joints, BoxPickedUpRidesOnAJointAndIsDroppedAgain) {
    Ground();
    // The truck drives under physics; the first box rides kinematic on its bed.
    GameObject* truck = Box("Truck", {0, 0.5f, 0}, false, {2, 1, 4});
    auto* truck_body = truck->GetComponent<Rigidbody>();
    truck_body->mass = 50;
    truck_body->constraints = Rigidbody::FREEZE_ROTATION;
    GameObject* bed = Box("Bed", {0, 1.25f, 0}, true, {1, 0.5f, 1});
    bed->transform.SetParent(&truck->transform);
    GameObject* crate = Box("Crate", {5, 0.5f, 0});
    Steps(20);

    // Pick up: collider off, light and damped, parented, jointed to the bed.
    auto* rb = crate->GetComponent<Rigidbody>();
    crate->GetComponent<BoxCollider>()->SetEnabled(false);
    rb->mass = 0.3f;
    rb->drag = 3;
    rb->angular_drag = 3;
    crate->transform.SetParent(&truck->transform);
    crate->transform.SetRotation(bed->transform.Rotation());
    crate->transform.SetPosition(bed->transform.Position() + Vec3{0, 0.05f + 0.25f + 0.5f, 0});
    auto* j = crate->AddComponent<CharacterJoint>();
    j->connected_body = bed->GetComponent<Rigidbody>();
    j->low_twist_limit.limit = -0.5f;
    j->high_twist_limit.limit = 0.5f;
    j->swing1_limit.limit = 0.5f;
    j->swing2_limit.limit = 0.5f;
    j->connected_mass_scale = 0.8f;
    crate->SetActive(false);
    crate->SetActive(true);

    for (int i = 0; i < 100; ++i) {
        truck_body->SetVelocity({0, truck_body->Velocity().y, 5});
        Steps(1);
    }
    EXPECT_GT(truck->transform.Position().z, 9.0f);
    EXPECT_TRUE(j->InWorld());
    Vec3 on_bed = crate->transform.Position() - bed->transform.Position();
    EXPECT_NEAR(on_bed.y, 0.8f, 0.1f);
    EXPECT_NEAR(on_bed.z, 0.0f, 0.15f);

    // Drop: collider on, heavy, free, a fifth of the speed.
    crate->GetComponent<BoxCollider>()->SetEnabled(true);
    rb->drag = 0;
    rb->angular_drag = 0.05f;
    rb->mass = 10;
    crate->transform.SetParent(nullptr);
    Engine::Destroy(j);
    rb->SetVelocity(rb->Velocity() * 0.2f);
    EXPECT_NEAR(rb->Velocity().z, 1.0f, 0.2f);
    truck_body->SetVelocity({});
    Steps(100);
    // It lands on the bed's box or the truck's top, not inside them.
    EXPECT_GT(crate->transform.Position().y, 1.4f);
}

}  // namespace physics_test

namespace physics_test {

// A figure switched from animation (kinematic parts, colliders off) to a
// rag doll (physics-driven parts, colliders on) and knocked over.
TEST_F(Joints, RagDollFallsAsOneFigure) {
    Ground();
    GameObject* figure = Engine::CreateObject("Figure");
    auto part = [figure](const std::string& name, Vec3 at, Vec3 size) {
        GameObject* g = Engine::CreateObject(name, &figure->transform);
        g->transform.local_position = at;
        auto* c = g->AddComponent<BoxCollider>();
        c->size = size;
        c->SetEnabled(false);
        g->AddComponent<Rigidbody>()->is_kinematic = true;
        return g;
    };
    GameObject* hips = part("Hips", {0, 1.0f, 0}, {0.4f, 0.3f, 0.2f});
    GameObject* chest = part("Chest", {0, 1.5f, 0}, {0.4f, 0.6f, 0.2f});
    GameObject* leg = part("Leg", {0, 0.45f, 0}, {0.15f, 0.7f, 0.15f});
    auto joint = [](GameObject* g, GameObject* to, Vec3 anchor) {
        auto* j = g->AddComponent<CharacterJoint>();
        j->connected_body = to->GetComponent<Rigidbody>();
        j->anchor = anchor;
        j->axis = {0, 1, 0};
        j->swing_axis = {1, 0, 0};
        j->low_twist_limit.limit = -20;
        j->high_twist_limit.limit = 20;
        j->swing1_limit.limit = 30;
        j->swing2_limit.limit = 30;
        return j;
    };
    std::vector<CharacterJoint*> joints = {joint(chest, hips, {0, -0.3f, 0}), joint(leg, hips, {0, 0.4f, 0})};
    std::vector<GameObject*> parts = {hips, chest, leg};
    Steps(10);
    EXPECT_FLOAT_EQ(chest->transform.Position().y, 1.5f);  // held by its animation

    for (GameObject* g : parts) {
        g->GetComponent<Rigidbody>()->is_kinematic = false;
        g->GetComponent<BoxCollider>()->SetEnabled(true);
    }
    hips->GetComponent<Rigidbody>()->AddForce({0, 0, 3}, ForceMode::IMPULSE);
    Steps(200);
    EXPECT_GT(hips->transform.Position().z, 0.2f);  // knocked along the impulse
    EXPECT_LT(chest->transform.Position().y, 0.5f); // lying on the ground
    for (CharacterJoint* j : joints) {
        ASSERT_TRUE(j->InWorld());
        Vec3 a = j->CurrentAngles();
        EXPECT_LE(std::sqrt(a.y * a.y + a.z * a.z), 30.0f * 1.6f);
        EXPECT_LE(std::fabs(a.x), 20.0f * 1.6f);
    }
    EXPECT_LT(Vec3::Distance(chest->transform.Position(), hips->transform.Position()), 0.7f);
    EXPECT_LT(Vec3::Distance(leg->transform.Position(), hips->transform.Position()), 0.7f);
}

}  // namespace physics_test
