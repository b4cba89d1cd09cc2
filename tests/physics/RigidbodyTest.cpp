#include <cmath>

#include "tests/physics/PhysicsScene.h"

namespace physics_test {

class Bodies : public PhysicsScene {};

TEST_F(Bodies, FallsUnderGravityAndWritesPoseBack) {
    GameObject* box = Box("Crate", {0, 100, 0});
    Steps(50);  // one second
    // Semi-implicit Euler at 0.02 s: y = 100 - g·dt²·n(n+1)/2.
    float expected = 100.0f - 9.81f * 0.02f * 0.02f * 50 * 51 / 2;
    // The sum gives 100 - 5.003 = 94.997. The closed form g·t²/2 would give 95.095, which the
    // tolerance of 0.01 rejects, so this pins the integration scheme as well as gravity.
    EXPECT_NEAR(box->transform.Position().y, expected, 1e-2f);
    EXPECT_NEAR(box->GetComponent<Rigidbody>()->Velocity().y, -9.81f, 1e-2f);
    // Compared exactly, not nearly: after a step the transform must hold the very pose of the
    // body.
    EXPECT_EQ(box->GetComponent<Rigidbody>()->Position(), box->transform.Position());
}

TEST_F(Bodies, SettingsTakeEffectAtTheNextStep) {
    GameObject* box = Box("Crate", {0, 100, 0});
    auto* rb = box->GetComponent<Rigidbody>();
    rb->use_gravity = false;
    Steps(10);
    EXPECT_FLOAT_EQ(box->transform.Position().y, 100.0f);

    // Kinematic: stays where game code puts it; back to dynamic: falls from rest.
    rb->use_gravity = true;
    // Gravity is on again here, so the unchanged height below comes from the kinematic flag alone.
    rb->is_kinematic = true;
    Steps(10);
    EXPECT_FLOAT_EQ(box->transform.Position().y, 100.0f);
    box->transform.local_position = {0, 50, 0};
    Steps(1);
    EXPECT_FLOAT_EQ(box->transform.Position().y, 50.0f);
    rb->is_kinematic = false;
    Steps(1);
    EXPECT_LT(box->transform.Position().y, 50.0f);
    // One step from rest gives 9.81 · 0.02 = 0.196; any more would mean that speed had built up
    // while the body was kinematic.
    EXPECT_NEAR(rb->Velocity().y, -9.81f * 0.02f, 1e-3f);

    // Heavier bodies answer the same impulse more slowly.
    rb->use_gravity = false;
    rb->SetVelocity({});
    rb->mass = 10.0f;
    // The new mass needs a step to reach the body. Without it the impulse below would still be
    // answered with the old mass.
    Steps(1);
    rb->AddForce({10, 0, 0}, ForceMode::IMPULSE);
    EXPECT_NEAR(rb->Velocity().x, 1.0f, 1e-4f);
    // This mode ignores mass: 1 is added in full to the 1.0 that the impulse gave (10 / 10), where
    // an impulse of 1 would add only 0.1.
    rb->AddForce({1, 0, 0}, ForceMode::VELOCITY_CHANGE);
    EXPECT_NEAR(rb->Velocity().x, 2.0f, 1e-4f);
}

TEST_F(Bodies, VelocitySetWhenLeavingKinematicIsKept) {
    // A box dropped from a carrier: not kinematic any more, a fifth of its speed.
    GameObject* box = Box("Cargo", {0, 10, 0}, true);
    auto* rb = box->GetComponent<Rigidbody>();
    for (int i = 0; i < 5; ++i) {
        // 0.1 per step of 0.02 s is a speed of 5, the value expected after the loop.
        box->transform.local_position.x += 0.1f;
        Steps(1);
    }
    EXPECT_NEAR(rb->Velocity().x, 5.0f, 1e-3f);  // a kinematic body's speed comes from its moves
    rb->is_kinematic = false;
    // Set after the flag is cleared but before a step has acted on it. The step that turns the
    // body dynamic must keep this velocity of 1 and not start it from rest.
    rb->SetVelocity(rb->Velocity() * 0.2f);
    EXPECT_NEAR(rb->Velocity().x, 1.0f, 1e-3f);
    Steps(1);
    EXPECT_NEAR(rb->Velocity().x, 1.0f, 1e-3f);
    EXPECT_NEAR(rb->Velocity().y, -9.81f * 0.02f, 1e-3f);
    // Turned kinematic and back without a new velocity, it starts from rest.
    rb->is_kinematic = true;
    Steps(1);
    rb->is_kinematic = false;
    Steps(1);
    EXPECT_NEAR(rb->Velocity().x, 0.0f, 1e-4f);
}

TEST_F(Bodies, ForcesAndDrag) {
    struct Case {
        ForceMode mode;
        Vec3 amount;
        float mass;
        float expected_velocity_x;   // after one step
    };
    // Expected speeds are 1.0, 0.2, 2.0 and 3.0. A force is divided by mass and multiplied by the
    // step, an acceleration only multiplied by the step, an impulse only divided by mass, and a
    // velocity change taken as it is.
    const Case cases[] = {
        {ForceMode::FORCE, {100, 0, 0}, 2.0f, 100.0f / 2.0f * 0.02f},
        {ForceMode::ACCELERATION, {10, 0, 0}, 2.0f, 10.0f * 0.02f},
        {ForceMode::IMPULSE, {4, 0, 0}, 2.0f, 2.0f},
        {ForceMode::VELOCITY_CHANGE, {3, 0, 0}, 2.0f, 3.0f},
    };
    for (const Case& c : cases) {
        // Both resets are needed for each case, so that boxes from earlier cases cannot touch the
        // new one at the same spot.
        Engine::Reset();
        Physics::Reset();
        GameObject* box = Box("Crate", {0, 0, 0});
        auto* rb = box->GetComponent<Rigidbody>();
        rb->use_gravity = false;
        rb->mass = c.mass;
        // Lets the mass and the gravity setting take effect before the force is applied.
        Steps(1);
        rb->AddForce(c.amount, c.mode);
        Steps(1);
        EXPECT_NEAR(rb->Velocity().x, c.expected_velocity_x, 1e-4f) << static_cast<int>(c.mode);
    }

    // Drag 3 keeps about 1/(1 + 3·0.02) of the speed each step.
    Engine::Reset();
    Physics::Reset();
    GameObject* box = Box("Crate", {0, 0, 0});
    auto* rb = box->GetComponent<Rigidbody>();
    rb->use_gravity = false;
    rb->drag = 3.0f;
    rb->SetVelocity({10, 0, 0});
    Steps(50);
    // About 0.54. Scaling by 1 - 0.06 each step would leave 0.45, outside the tolerance, so the
    // form of the drag is tested too.
    EXPECT_NEAR(rb->Velocity().x, 10.0f * std::pow(1.0f / 1.06f, 50.0f), 0.05f);
}

TEST_F(Bodies, RotationAndPositionConstraints) {
    Ground();
    GameObject* free_box = Box("Free", {-3, 0.5f, 0});
    GameObject* upright = Box("Upright", {3, 0.5f, 0});
    auto* rb = upright->GetComponent<Rigidbody>();
    // Turning about y and moving along x and y stay free, so the box can still slide.
    rb->constraints = Rigidbody::FREEZE_ROTATION_X | Rigidbody::FREEZE_ROTATION_Z | Rigidbody::FREEZE_POSITION_Z;
    Steps(5);
    // Push both off centre, high up: the free one tips, the constrained one slides.
    for (GameObject* g : {free_box, upright})
        g->GetComponent<Rigidbody>()->AddForceAtPosition({8, 0, 3}, g->transform.Position() + Vec3{0, 0.5f, 0}, ForceMode::IMPULSE);
    Steps(60);
    EXPECT_GT(Quat::Angle(free_box->transform.Rotation(), Quat::Identity()), 5.0f);
    Vec3 e = upright->transform.Rotation().EulerAngles();
    // Euler angles may come back as 359.99 instead of -0.01; the wrapped difference from 0 treats
    // both as 0.01.
    auto wrapped = [](float a) { return std::fabs(Mathf::DeltaAngle(0, a)); };
    EXPECT_LT(wrapped(e.x), 0.01f);
    EXPECT_LT(wrapped(e.z), 0.01f);
    // The push has a z part of 3, so an unchanged z shows the position constraint at work.
    EXPECT_FLOAT_EQ(upright->transform.Position().z, 0.0f);
    EXPECT_GT(upright->transform.Position().x, 3.5f);
}

TEST_F(Bodies, TransformSetByGameCodeMovesTheBody) {
    Ground();
    GameObject* truck = Box("Truck", {0, 0.5f, 0});
    auto* rb = truck->GetComponent<Rigidbody>();
    Steps(10);
    // Steering by rotation, driving by velocity, the way the truck does it.
    for (int i = 0; i < 50; ++i) {
        truck->transform.SetRotation(Quat::Euler(0, 90, 0));
        // Only the horizontal speed is replaced. Passing the current y speed back leaves gravity
        // and ground contact in charge of the vertical motion.
        rb->SetVelocity({5, rb->Velocity().y, 0});
        Steps(1);
    }
    // 50 steps of 5 · 0.02 = 0.1 each add up to 5 units.
    EXPECT_NEAR(truck->transform.Position().x, 5.0f, 0.3f);
    EXPECT_NEAR(truck->transform.EulerAngles().y, 90.0f, 1.0f);  // friction turns it a little within a step
    truck->transform.SetPosition({-20, 0.5f, 0});
    Steps(1);
    // The body first takes over the new position and then moves for one step: at speed 5 it would
    // end at -19.9.
    EXPECT_NEAR(truck->transform.Position().x, -20.0f + rb->Velocity().x * 0.02f, 1e-3f);
}

TEST_F(Bodies, KinematicPushesDynamicAndChildrenShareTheBody) {
    Ground();
    GameObject* crate = Box("Crate", {0, 0.5f, 0});
    GameObject* pusher = Box("Pusher", {-3, 1, 0}, true, {1, 2, 3});
    Steps(150);  // the crate falls asleep
    // Checked first, so that the push below also shows that a moving kinematic body wakes a
    // sleeping one.
    EXPECT_TRUE(crate->GetComponent<Rigidbody>()->IsSleeping());
    for (int i = 0; i < 100; ++i) {
        // 100 moves of 0.05 carry the pusher from x = -3 to x = 2, through the place where the
        // crate rests.
        pusher->transform.local_position.x += 0.05f;
        Steps(1);
    }
    EXPECT_GT(crate->transform.Position().x, 1.0f);

    // Two child boxes make one body: the compound falls as one piece.
    GameObject* dumbbell = Engine::CreateObject("Dumbbell");
    dumbbell->transform.local_position = {10, 3, 0};
    // The body sits on the parent alone; the colliders added to the children below attach to it.
    dumbbell->AddComponent<Rigidbody>();
    for (float x : {-1.0f, 1.0f}) {
        GameObject* end = Engine::CreateObject("End", &dumbbell->transform);
        end->transform.local_position = {x, 0, 0};
        end->AddComponent<SphereCollider>();
    }
    Steps(150);
    // The spheres are level with the parent's origin, so it settles at the height of their
    // centres. An unchanged x shows that it fell without tipping to one side.
    EXPECT_NEAR(dumbbell->transform.Position().y, 0.5f, 0.05f);
    EXPECT_NEAR(dumbbell->transform.Position().x, 10.0f, 0.05f);
}

TEST_F(Bodies, StandingKinematicPropSleepsAndStillStopsWhatHitsIt) {
    Ground();
    GameObject* prop = Box("Prop", {0, 1, 0}, true, {1, 2, 1});
    auto* log = prop->AddComponent<ContactLog>();
    // Resting against the prop: a prop that never slept kept it awake for good.
    GameObject* crate = Box("Crate", {-1.01f, 0.5f, 0});
    Steps(260);   // the prop sleeps after two still seconds, the crate two after it
    EXPECT_TRUE(prop->GetComponent<Rigidbody>()->IsSleeping());
    EXPECT_TRUE(crate->GetComponent<Rigidbody>()->IsSleeping());

    // Asleep, it still stands in the way and hears of the hit.
    GameObject* ram = Box("Ram", {4, 0.5f, 0});
    auto* ram_body = ram->GetComponent<Rigidbody>();
    for (int i = 0; i < 60; ++i) {
        ram_body->SetVelocity({-4, 0, 0});
        Steps(1);
    }
    EXPECT_GT(ram->transform.Position().x, 0.9f);
    EXPECT_EQ(log->Count("collision_enter:Ram"), 1);

    // Moved by game code it wakes, and carries on moving what it pushes.
    float crate_x = crate->transform.Position().x;
    for (int i = 0; i < 40; ++i) {
        prop->transform.local_position.x -= 0.05f;
        Steps(1);
        EXPECT_FALSE(prop->GetComponent<Rigidbody>()->IsSleeping());
    }
    EXPECT_LT(crate->transform.Position().x, crate_x - 1.0f);
}

TEST_F(Bodies, RemovingTheBodyLeavesStaticColliders) {
    GameObject* prop = Box("Prop", {0, 5, 0});
    Steps(5);
    float y = prop->transform.Position().y;
    // Only the component goes. The object and its collider stay, which the ray from above confirms
    // by hitting the prop with no rigidbody.
    Engine::Destroy(prop->GetComponent<Rigidbody>());
    Steps(20);
    EXPECT_FLOAT_EQ(prop->transform.Position().y, y);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3{0, 20, 0}, Vec3{0, -1, 0}, hit));
    EXPECT_EQ(hit.game_object, prop);
    EXPECT_EQ(hit.rigidbody, nullptr);
}

TEST_F(Bodies, CopiedBodyIsItsOwn) {
    GameObject* original = Box("Crate", {0, 10, 0});
    RegisterPhysicsTypes();
    GameObject* copy = Engine::Instantiate(original);
    copy->transform.SetPosition({5, 10, 0});
    // Switched off on the original after copying. The copy must keep its own setting and fall
    // about 1.27 units in 25 steps, to 8.73.
    original->GetComponent<Rigidbody>()->use_gravity = false;
    Steps(25);
    EXPECT_FLOAT_EQ(original->transform.Position().y, 10.0f);
    EXPECT_LT(copy->transform.Position().y, 9.0f);
    EXPECT_NEAR(copy->transform.Position().x, 5.0f, 1e-4f);
}

}  // namespace physics_test
