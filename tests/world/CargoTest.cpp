/*
 * Checks the life of a cargo box from free, to stacked on the truck, to dropped or delivered. A
 * contact only queues a box; the manager applies the queue after the physics step, switches off
 * the box's collider and links it to the stack. Many tests skip the contact and call AddCargo,
 * which stacks at once. Box states, joints, masses and the stored coins show the result.
 */
#include "levelflow/MapType.h"
#include "levelflow/ProgressCont.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/render/MeshRenderer.h"
#include "platform/store/Preferences.h"
#include "tests/world/WorldFixture.h"
#include "world/CargoBox.h"
#include "world/CargoManager.h"

namespace slidehaul_test {
namespace {

using levelflow::MAP_TYPE;
using platform::Engine;
using world::CargoBox;
using world::CargoManager;

// Extends the common truck with a cargo manager and the bed on which the stack begins. The manager
// finds the bed by the path Truck/Bed, so the child's name has to match.
Json TruckWithCargo(float x = 0, float z = 0) {
    Json t = TruckObj(x, z);
    t["components"].push_back({{"type", "CargoManager"}, {"base_transform", "Truck/Bed"}, {"pick_up_sound", "pickup"}});
    t["children"].push_back(Obj("Bed", {0, 1.8, -1.2}, Json::array()));
    return t;
}

// A one-unit box at height 0.5 rests on the ground. The component order matters to the last test,
// which edits entries by index: 0 is the renderer and 2 the cargo box.
Json Box(const std::string& name, float x, float z) {
    return Obj(name, {x, 0.5, z},
               {{{"type", "MeshRenderer"}, {"shape", "box"}, {"size", {1, 1, 1}}},
                {{"type", "Rigidbody"}, {"mass", 10}},
                {{"type", "CargoBox"}, {"linematerial", "#ffffff"}}});
}

// Puts boxes into a scene with a cargo truck. Most boxes stand about 20 units away, so the truck
// touches none by accident.
class CargoTest : public WorldFixture {
protected:
    void BuildWith(Json extra) {
        Json objects = {Ground(), TruckWithCargo(), CameraRig(), Manager(MAP_TYPE::SUBURBS)};
        for (auto& o : extra) objects.push_back(o);
        Build(objects);
    }
    // Returns null for a box that does not exist or has no CargoBox.
    static CargoBox* BoxNamed(const std::string& name) {
        platform::GameObject* g = Engine::Find(name);
        return g ? g->GetComponent<CargoBox>() : nullptr;
    }
    // A made-up contact that fills in only the other object, enough to call the collision callback
    // without a real collision.
    static platform::Collision TruckContact() {
        platform::Collision c;
        c.other = Truck()->game_object;
        return c;
    }
};

TEST_F(CargoTest, ContactQueuesThePickUpAndTheStackChangesOnlyAfterTheStep) {
    BuildWith(Json::array({Box("Box_A", 20, 20)}));
    CargoBox* box = BoxNamed("Box_A");
    ASSERT_NE(box, nullptr);
    EXPECT_NE(box->line, nullptr) << "a free box stands under its beam";

    // The callback is called directly, with no step in between, so the checks that follow see
    // exactly what it changes by itself.
    box->OnCollisionEnter(TruckContact());
    // Inside the contact callback nothing of the physics changed yet.
    EXPECT_EQ(box->state, CargoBox::STATE_FREE);
    EXPECT_TRUE(box->collider->Enabled());
    EXPECT_FALSE(box->body->is_kinematic);

    // Applying the queue waits for this frame, since switching colliders and bodies during a
    // contact would alter the physics in the middle of its step.
    Frames(1);
    EXPECT_EQ(box->state, CargoBox::STATE_EQUIPED);
    EXPECT_FALSE(box->collider->Enabled());
    EXPECT_TRUE(box->body->is_kinematic) << "the first box rides rigidly on the bed";
    EXPECT_EQ(box->line, nullptr);
    EXPECT_EQ(CargoManager::itself->GetCargoCount(), 1);
}

TEST_F(CargoTest, TheTruckDrivingIntoABoxPicksItUp) {
    // This box stands in the truck's path, so the pick-up goes through a real collision instead of
    // a made-up one.
    BuildWith(Json::array({Box("Box_A", 0, 6)}));
    Stick(0, 1);
    Seconds(1.5f);
    Stick(0, 0);
    EXPECT_EQ(BoxNamed("Box_A")->state, CargoBox::STATE_EQUIPED);
    EXPECT_EQ(CargoManager::itself->GetCargoCount(), 1);
}

TEST_F(CargoTest, FurtherBoxesStandAGapAboveTheOneBelowOnAJoint) {
    BuildWith({Box("Box_A", 20, 20), Box("Box_B", 24, 20), Box("Box_C", 28, 20)});
    CargoManager* m = CargoManager::itself;
    CargoBox* a = BoxNamed("Box_A");
    CargoBox* b = BoxNamed("Box_B");
    CargoBox* c = BoxNamed("Box_C");
    m->AddCargo(a);
    m->AddCargo(b);
    // Centre of the box below + its up axis x (0.05 + half its drawn height).
    EXPECT_NEAR(b->transform()->Position().y - a->transform()->Position().y, 0.55f, 1e-4f);
    m->AddCargo(c);
    // The third box keeps the same 0.05 + 0.5 = 0.55 to the second, so the rule applies from box
    // to box and not from the bed.
    EXPECT_NEAR(c->transform()->Position().y - b->transform()->Position().y, 0.55f, 1e-4f);
    // The bottom box has no joint because it is fixed to the bed. The others form a chain, C on B
    // and B on A.
    EXPECT_EQ(a->joint, nullptr);
    ASSERT_NE(b->joint, nullptr);
    EXPECT_EQ(b->joint->connected_body, a->body);
    EXPECT_EQ(c->joint->connected_body, b->body);
    EXPECT_FLOAT_EQ(b->joint->high_twist_limit.limit, 0.5f);
    EXPECT_FLOAT_EQ(b->joint->connected_mass_scale, 0.8f);
    EXPECT_FALSE(b->body->is_kinematic) << "upper boxes sway";
    // A stacked box weighs 0.3 instead of its authored 10; the drop test checks that the old mass
    // returns.
    EXPECT_FLOAT_EQ(b->body->mass, 0.3f);
    EXPECT_EQ(b->transform()->Parent(), Truck()->transform());
}

TEST_F(CargoTest, StackedOrJustDroppedBoxesAreNotPickedUpAgain) {
    BuildWith({Box("Box_A", 20, 20), Box("Box_B", 24, 20)});
    CargoManager* m = CargoManager::itself;
    CargoBox* a = BoxNamed("Box_A");
    CargoBox* b = BoxNamed("Box_B");
    m->AddCargo(a);
    a->OnCollisionEnter(TruckContact());
    Frames(1);
    EXPECT_EQ(m->GetCargoCount(), 1) << "a stacked box is not stacked twice";

    m->AddCargo(b);
    // Dropping empties the whole stack and undoes what stacking changed: joint, collider,
    // kinematic flag, mass and parent.
    m->DropCargo();
    EXPECT_EQ(m->GetCargoCount(), 0);
    for (CargoBox* box : {a, b}) {
        EXPECT_EQ(box->state, CargoBox::STATE_DROPED);
        EXPECT_EQ(box->joint, nullptr);
        EXPECT_TRUE(box->collider->Enabled());
        EXPECT_FALSE(box->body->is_kinematic);
        EXPECT_FLOAT_EQ(box->body->mass, 10.0f);
        EXPECT_EQ(box->transform()->Parent(), nullptr);
    }
    // The pause after a drop keeps a box lying against the truck from being stacked again at once.
    // At 1.5 seconds a contact is ignored; with the next 0.6 the total is 2.1 and the box is free.
    Seconds(1.5f);
    a->OnCollisionEnter(TruckContact());
    Frames(1);
    EXPECT_EQ(m->GetCargoCount(), 0) << "within 2 s of the drop";
    Seconds(0.6f);
    EXPECT_EQ(a->state, CargoBox::STATE_FREE);
    EXPECT_NE(a->line, nullptr) << "the beam comes back";
    a->OnCollisionEnter(TruckContact());
    Frames(1);
    EXPECT_EQ(m->GetCargoCount(), 1);
}

TEST_F(CargoTest, DeliveryTakesTheTopBoxAndPaysThroughTheCoinDisplayWithoutMissions) {
    platform::Preferences::SetInt("total_coins", 10);
    BuildWith({Box("Box_A", 20, 20), Box("Box_B", 24, 20)});
    CargoManager* m = CargoManager::itself;
    m->AddCargo(BoxNamed("Box_A"));
    m->AddCargo(BoxNamed("Box_B"));
    // The result tells whether the stack was already empty, so a call that delivers a box returns
    // false, even for the last one.
    EXPECT_FALSE(m->DeliverCargo());
    // A frame passes before the lookup so that the delivered box has really gone from the scene.
    Frames(1);
    EXPECT_EQ(Engine::Find("Box_B"), nullptr) << "the top box goes first";
    EXPECT_NE(Engine::Find("Box_A"), nullptr);
    // Each box pays 5: 10 becomes 15 here and 20 after the second.
    EXPECT_EQ(platform::Preferences::GetInt("total_coins"), 15);
    EXPECT_FALSE(m->DeliverCargo());
    EXPECT_TRUE(m->DeliverCargo()) << "an empty stack reports true";
    EXPECT_EQ(platform::Preferences::GetInt("total_coins"), 20) << "and pays nothing";
}

TEST_F(CargoTest, APickUpBeforeTheManagerStartsIsIgnored) {
    // This manager belongs to no object in the scene and has not been started, so it has no bed to
    // stack on. Queueing and applying must then leave the box untouched.
    CargoManager early;   // never started
    BuildWith(Json::array({Box("Box_A", 20, 20)}));
    early.QueuePickUp(BoxNamed("Box_A"));
    early.ApplyPickUps();
    EXPECT_EQ(early.GetCargoCount(), 0);
    EXPECT_EQ(BoxNamed("Box_A")->state, CargoBox::STATE_FREE);
}

TEST_F(CargoTest, EmptyLookListsKeepTheAuthoredMesh) {
    Json box = Box("Box_A", 20, 20);
    box["components"][0]["shape"] = "rounded_box";
    Json varied = Box("Box_B", 24, 20);
    // A list with a single mesh leaves one possible look, so the result is certain even if the
    // look is drawn at random.
    varied["components"][2]["meshes"] = {"cylinder"};
    BuildWith({box, varied});
    EXPECT_EQ(Engine::Find("Box_A")->GetComponent<platform::MeshRenderer>()->shape, "rounded_box");
    EXPECT_EQ(Engine::Find("Box_B")->GetComponent<platform::MeshRenderer>()->shape, "cylinder");
}

}  // namespace
}  // namespace slidehaul_test
