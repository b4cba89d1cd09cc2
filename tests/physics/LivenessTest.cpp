// Physics components are known as live by generation-counted handles: a
// freed component's handle goes stale, and a new component that the
// allocator puts at the same address gets a handle of its own.
#include <algorithm>

#include "tests/physics/PhysicsScene.h"

namespace physics_test {

class Liveness : public PhysicsScene {};

TEST_F(Liveness, HandlesOfFreedComponentsStayStaleWhenTheirSlotsAreReused) {
    GameObject* a = Box("A", {0, 5, 0});
    PhysicsHandle old_collider = a->GetComponent<BoxCollider>()->Handle();
    PhysicsHandle old_body = a->GetComponent<Rigidbody>()->Handle();
    EXPECT_EQ(Physics::ColliderOf(old_collider), a->GetComponent<BoxCollider>());
    EXPECT_EQ(Physics::BodyOf(old_body), a->GetComponent<Rigidbody>());
    EXPECT_EQ(Physics::BodyOf(old_collider), nullptr) << "a collider's handle names no body";
    Engine::Destroy(a);  // between frames: freed at once
    EXPECT_FALSE(Physics::IsLive(old_collider));
    EXPECT_FALSE(Physics::IsLive(old_body));
    GameObject* b = Box("B", {0, 5, 0});
    PhysicsHandle new_collider = b->GetComponent<BoxCollider>()->Handle();
    PhysicsHandle new_body = b->GetComponent<Rigidbody>()->Handle();
    EXPECT_EQ(std::min(new_collider.index, new_body.index), std::min(old_collider.index, old_body.index)) << "the freed slots are reused";
    EXPECT_EQ(std::max(new_collider.index, new_body.index), std::max(old_collider.index, old_body.index));
    for (PhysicsHandle old : {old_collider, old_body}) {
        EXPECT_FALSE(Physics::IsLive(old)) << "an old handle never names a new component";
        EXPECT_EQ(Physics::ColliderOf(old), nullptr);
        EXPECT_EQ(Physics::BodyOf(old), nullptr);
    }
    EXPECT_EQ(Physics::ColliderOf(new_collider), b->GetComponent<BoxCollider>());
    EXPECT_EQ(Physics::BodyOf(new_body), b->GetComponent<Rigidbody>());
}

TEST_F(Liveness, JointLetsGoOfADestroyedBodyEvenWhenANewBodyTakesItsPlace) {
    GameObject* anchor = Box("Anchor", {0, 5, 0}, true);
    GameObject* hanging = Box("Hanging", {0, 3.9f, 0});
    auto* joint = hanging->AddComponent<CharacterJoint>();
    joint->connected_body = anchor->GetComponent<Rigidbody>();
    joint->anchor = {0, 0.55f, 0};
    Steps(5);
    ASSERT_TRUE(joint->InWorld());
    joint->SetEnabled(false);
    Engine::Destroy(anchor);
    EXPECT_EQ(joint->connected_body, nullptr) << "a joint holds no pointer to a freed body";
    // A kinematic body made now may well sit where the old one was.
    Box("Newcomer", {0, 5, 0}, true);
    joint->SetEnabled(true);
    Steps(50);
    EXPECT_FALSE(joint->InWorld()) << "its body is gone: tied neither to the newcomer nor to the world";
    EXPECT_LT(hanging->transform.Position().y, 3.0f) << "so it falls";
}

TEST_F(Liveness, ContactForACollidersDestroyedInAHandlerReachesNoSuccessor) {
    // A zone that swaps each object entering it for a fresh one at once,
    // stepped from plain code (no frame): the freed object's remaining
    // contact messages must not reach the newcomer.
    class Swapper : public Component {
    public:
        int swapped = 0;
        void OnTriggerEnter(Component* other) override {
            if (other->game_object->name == "Newcomer") return;
            Engine::Destroy(other->game_object);
            GameObject* g = Engine::CreateObject("Newcomer");
            g->transform.local_position = {40.0f + 10.0f * static_cast<float>(swapped++), 40, 40};  // apart
            g->AddComponent<BoxCollider>();
            auto* rb = g->AddComponent<Rigidbody>();
            rb->is_kinematic = true;
            g->AddComponent<ContactLog>();
        }
    };
    GameObject* zone = Trigger("Zone", {0, 0, 0}, {2, 2, 2});
    zone->AddComponent<Swapper>();
    Box("A", {0, 0, 0}, true)->AddComponent<ContactLog>();
    Box("B", {0.5f, 0, 0}, true)->AddComponent<ContactLog>();
    for (int i = 0; i < 3; ++i) Physics::Simulate(Time::FIXED_DELTA_TIME);
    auto newcomers = Engine::FindObjectsOfType<ContactLog>();
    ASSERT_EQ(newcomers.size(), 2u);
    for (ContactLog* log : newcomers) {
        EXPECT_EQ(log->game_object->name, "Newcomer");
        EXPECT_TRUE(log->events.empty()) << "far from the zone, it never touched it";
    }
}

}  // namespace physics_test
