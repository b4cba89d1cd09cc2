/*
 * Checks which contact events objects get, how often and from whom, as bodies move, rest, are
 * disabled or are destroyed. Each test builds a small scene with the fixture's helpers, attaches
 * ContactLog components, advances the world with Steps and compares the logged events. Events
 * arise while stepping, so a change to a transform, a collider or an object shows in a log only
 * after the next Steps.
 */
#include "tests/physics/PhysicsScene.h"

namespace physics_test {

class Contacts : public PhysicsScene {};

TEST_F(Contacts, KinematicMovedIntoTriggerReportsOneEnterAndOneExit) {
    GameObject* zone = Trigger("Zone", {0, 0, 0}, {2, 2, 2});
    auto* zone_log = zone->AddComponent<ContactLog>();
    GameObject* mover = Box("Mover", {-5, 0, 0}, true);
    auto* mover_log = mover->AddComponent<ContactLog>();
    // Drive through the zone by moving the transform, 0.1 units a step.
    for (int i = 0; i < 100; ++i) {
        // 100 moves of 0.1 take the mover from x = -5 to about x = 5, right through the zone
        // around the origin. A step after each move lets physics see the positions in between.
        mover->transform.local_position.x += 0.1f;
        Steps(1);
    }
    // The overlap lasts many steps but is reported once on entering and once on leaving, and both
    // objects are told.
    EXPECT_EQ(zone_log->events, (std::vector<std::string>{"trigger_enter:Mover", "trigger_exit:Mover"}));
    EXPECT_EQ(mover_log->events, (std::vector<std::string>{"trigger_enter:Zone", "trigger_exit:Zone"}));
}

TEST_F(Contacts, KinematicMovedWithMovePositionEntersTrigger) {
    GameObject* zone = Trigger("Zone", {0, 0, 0}, {1, 1, 1});
    auto* log = zone->AddComponent<ContactLog>();
    GameObject* mover = Box("Mover", {0, 0, -4}, true, {0.5f, 0.5f, 0.5f});
    auto* rb = mover->GetComponent<Rigidbody>();
    for (int i = 0; i < 40; ++i) {
        // 40 moves of 0.1 from z = -4 end at the zone's centre, so an enter is expected and no
        // exit.
        rb->MovePosition(rb->Position() + Vec3{0, 0, 0.1f});
        Steps(1);
    }
    // The tolerance allows for rounding that adds up over the 40 additions.
    EXPECT_NEAR(mover->transform.Position().z, 0.0f, 1e-4f);
    EXPECT_EQ(log->events, (std::vector<std::string>{"trigger_enter:Mover"}));
}

TEST_F(Contacts, BodyRestingOnGroundEntersOnceOnly) {
    GameObject* ground = Ground();
    auto* ground_log = ground->AddComponent<ContactLog>();
    GameObject* box = Box("Crate", {0, 2, 0});
    auto* log = box->AddComponent<ContactLog>();
    Steps(300);  // falls, settles and falls asleep
    // Half the height of the unit box: its centre rests this far above the ground.
    EXPECT_NEAR(box->transform.Position().y, 0.5f, 0.05f);
    // Settling and falling asleep must not count as separating, or the box would log an exit and
    // perhaps a second enter.
    EXPECT_EQ(log->events, (std::vector<std::string>{"collision_enter:Ground"}));
    EXPECT_EQ(ground_log->events, (std::vector<std::string>{"collision_enter:Crate"}));
    ASSERT_EQ(log->collisions.size(), 1u);
    // The normal points from the ground toward the box; the box was falling.
    EXPECT_GT(log->collisions[0].normal.y, 0.9f);
    // This is the velocity at impact and not the one after the ground has stopped the box, which
    // would be near zero.
    EXPECT_LT(log->collisions[0].relative_velocity.y, -1.0f);
}

TEST_F(Contacts, EnterAgainOnlyAfterSeparating) {
    Ground();
    // Placed so that it already touches the ground; the first enter needs no fall.
    GameObject* box = Box("Ball", {0, 0.5f, 0});
    auto* log = box->AddComponent<ContactLog>();
    auto* rb = box->GetComponent<Rigidbody>();
    Steps(20);
    EXPECT_EQ(log->Count("collision_enter"), 1);
    rb->SetVelocity({0, 6, 0});  // hop: leaves the ground and lands again
    Steps(200);
    // The second enter comes only after an exit: the 20 steps at rest added no event of their own.
    EXPECT_EQ(log->events, (std::vector<std::string>{"collision_enter:Ground", "collision_exit:Ground", "collision_enter:Ground"}));
}

TEST_F(Contacts, DisabledColliderIsNeitherTouchedNorHit) {
    GameObject* zone = Trigger("Zone", {0, 0, 0}, {2, 2, 2});
    auto* log = zone->AddComponent<ContactLog>();
    GameObject* mover = Box("Mover", {-4, 0, 0}, true);
    mover->GetComponent<BoxCollider>()->SetEnabled(false);
    GameObject* wall = Box("Wall", {0, 0, 5}, true);
    wall->GetComponent<BoxCollider>()->SetEnabled(false);
    // 80 moves of 0.1 take the mover from x = -4 to about x = 4, across the whole zone, which
    // would log an enter if its collider were on.
    for (int i = 0; i < 80; ++i) {
        mover->transform.local_position.x += 0.1f;
        Steps(1);
    }
    EXPECT_TRUE(log->events.empty());
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(Vec3{0, 0, 10}, Vec3{0, 0, -1}, hit, 4.0f));
    // Enabled again it is both.
    wall->GetComponent<BoxCollider>()->SetEnabled(true);
    ASSERT_TRUE(Physics::Raycast(Vec3{0, 0, 10}, Vec3{0, 0, -1}, hit, 6.0f));
    EXPECT_EQ(hit.game_object, wall);
}

TEST_F(Contacts, DeactivatingAnObjectTakesItOutOfTheWorld) {
    GameObject* ground = Ground();
    GameObject* box = Box("Crate", {0, 3, 0});
    box->SetActive(false);
    Steps(50);
    // Compared almost exactly: even one step of gravity would move the box off 3.
    EXPECT_FLOAT_EQ(box->transform.Position().y, 3.0f);  // not simulated while inactive
    box->SetActive(true);
    Steps(100);
    EXPECT_NEAR(box->transform.Position().y, 0.5f, 0.05f);
    // A deactivated ground lets the box fall through.
    ground->SetActive(false);
    // The box has been resting and may be asleep by now, so losing its support has to set it
    // moving again.
    Steps(50);
    EXPECT_LT(box->transform.Position().y, -1.0f);
}

TEST_F(Contacts, ColliderRemovedWhileInsideTriggerReportsExit) {
    GameObject* zone = Trigger("Zone", {0, 0, 0}, {2, 2, 2});
    auto* log = zone->AddComponent<ContactLog>();
    GameObject* mover = Box("Mover", {0, 0, 0}, true);
    // The mover starts inside the zone, so an overlap that exists from the first step is reported
    // as an enter without any movement.
    Steps(2);
    // Nothing moves here: switching the collider off is enough to end the contact, and the zone
    // gets its exit although both objects still exist.
    mover->GetComponent<BoxCollider>()->SetEnabled(false);
    Steps(2);
    EXPECT_EQ(log->events, (std::vector<std::string>{"trigger_enter:Mover", "trigger_exit:Mover"}));
    mover->GetComponent<BoxCollider>()->SetEnabled(true);
    Steps(2);
    // Switching it on again inside the zone counts as a new contact, which makes two enters in
    // total.
    EXPECT_EQ(log->Count("trigger_enter"), 2);
}

TEST_F(Contacts, ChildColliderReportsToItsOwnObjectAndToTheBody) {
    Ground();
    GameObject* truck = Engine::CreateObject("Truck");
    truck->tag = "Player";
    truck->transform.local_position = {0, 3, 0};
    // The truck has the body but no collider of its own; the collider sits on its child "Bed".
    // Contacts of the bed must therefore reach the logs on both objects.
    truck->AddComponent<Rigidbody>();
    auto* truck_log = truck->AddComponent<ContactLog>();
    GameObject* bed = Engine::CreateObject("Bed", &truck->transform);
    bed->transform.local_position = {0, 0.25f, 0};
    bed->AddComponent<BoxCollider>()->size = {2, 0.5f, 4};
    auto* bed_log = bed->AddComponent<ContactLog>();
    auto* disabled_log = bed->AddComponent<ContactLog>();
    // A second log on the same object, switched off, to show that a disabled component gets no
    // contact events.
    disabled_log->SetEnabled(false);

    // Has a collider and no Rigidbody, so it stays put and is still told of contacts.
    GameObject* prop = Engine::CreateObject("Prop");
    prop->transform.local_position = {0, 0.5f, 10};
    prop->AddComponent<BoxCollider>();
    auto* prop_log = prop->AddComponent<ContactLog>();

    Steps(100);
    EXPECT_EQ(truck_log->Count("collision_enter:Ground"), 1);
    EXPECT_EQ(bed_log->Count("collision_enter:Ground"), 1);
    EXPECT_TRUE(disabled_log->events.empty());
    // The truck drives into the prop: the prop sees the truck's object (and its tag).
    auto* rb = truck->GetComponent<Rigidbody>();
    // Stops at the first contact, which is why exactly one collision is expected below; 150 steps
    // is the limit if the truck never arrives.
    for (int i = 0; i < 150 && prop_log->collisions.empty(); ++i) {
        // Set again before every step so that friction cannot slow the truck. The vertical part is
        // kept, so gravity and the ground still act on it.
        rb->SetVelocity({0, rb->Velocity().y, 5});
        Steps(1);
    }
    ASSERT_EQ(prop_log->collisions.size(), 1u);
    EXPECT_EQ(prop_log->collisions[0].other, truck);
    EXPECT_EQ(prop_log->collisions[0].other->tag, "Player");
    // `other` names the object that has the body, while `other_collider` names the part that was
    // really touched, here the child's. Code that looks for the tag has to use the former.
    EXPECT_EQ(prop_log->collisions[0].other_collider, bed->GetComponent<BoxCollider>());
}

TEST_F(Contacts, IgnoredLayersNeitherTouchNorReport) {
    GameObject* ground = Ground();
    ground->layer = 8;
    GameObject* box = Box("Ghost", {0, 1, 0});
    box->layer = 9;
    auto* log = box->AddComponent<ContactLog>();
    Physics::IgnoreLayerCollision(8, 9);
    Steps(60);
    // With the pair of layers ignored the box falls straight through the ground, so there is no
    // contact to report.
    EXPECT_LT(box->transform.Position().y, -1.0f);
    EXPECT_TRUE(log->events.empty());
    // The setting is made through a static call on Physics, so it is undone here to keep it from
    // affecting later tests. A failed EXPECT does not leave the test early, so this line is still
    // reached.
    Physics::IgnoreLayerCollision(8, 9, false);
}

TEST_F(Contacts, HandlerDestroyingTheOtherObjectIsSafe) {
    // Destroys the other object from inside the handler, while the step's contacts are still being
    // reported.
    class Breaker : public Component {
    public:
        void OnTriggerEnter(Component* other) override { Engine::Destroy(other->game_object); }
    };
    GameObject* zone = Trigger("Zone", {0, 0, 0}, {2, 2, 2});
    zone->AddComponent<Breaker>();
    auto* log = zone->AddComponent<ContactLog>();
    Box("A", {0, 0, 0}, true);
    Box("B", {0.5f, 0, 0}, true);
    Steps(3);
    // Both boxes overlap the zone from the start. Destroying one must neither lose the other's
    // event nor keep the log on the same zone from hearing of both.
    EXPECT_EQ(log->Count("trigger_enter"), 2);
    EXPECT_EQ(Engine::Find("A"), nullptr);
    EXPECT_EQ(Engine::Find("B"), nullptr);
}

}  // namespace physics_test
