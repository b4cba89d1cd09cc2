/*
 * Checks what a prop does when something bumps into it: the sound, the coin, the sparks, the
 * removed body and the swap from the intact look to the broken one. Prop describes a prop as Json,
 * BuildWith puts it in a scene with the truck, and most tests then call OnCollisionEnter by hand
 * instead of driving. That call pays and sounds at once but leaves the looks and the body pending,
 * so a test runs Frames(1) before it checks them. The last two tests drive the truck with the
 * stick to get a real contact.
 */
#include "levelflow/MapType.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/Preferences.h"
#include "tests/world/LifeFixture.h"
#include "world/DestructableObject.h"

namespace slidehaul_test {
namespace {

using levelflow::MAP_TYPE;
using platform::Engine;
using platform::Preferences;
using world::DestructableObject;

// The defaults describe a full lamp: a broken look with two parts, a light to destroy and a coin
// to pay. Tests override just the fields that matter to them.
struct PropLook {
    bool broken_look = true;
    int broken_children = 2;
    bool destroy_list = true;
    bool no_coin = false;
};

// The component refers to its looks by path, so each path must match a child added here under the
// same name. The order is relied on as well: the collider test takes components[1] as the box and
// children[0] as Intact.
Json Prop(const std::string& name, float x, float z, PropLook look) {
    Json comp = {{"type", "DestructableObject"}, {"default_object", name + "/Intact"}, {"break_sound", "break"}, {"dont_give_coin", look.no_coin}};
    Json children = Json::array({Obj("Intact", {0, 0, 0}, Json::array())});
    if (look.broken_look) {
        comp["broken_object"] = name + "/Broken";
        Json parts = Json::array();
        // Parts stand at heights 1, 2 and so on. Sparks go on the second one, so a count of 1
        // gives a broken look without a place for them.
        for (int i = 0; i < look.broken_children; ++i) parts.push_back(Obj("Part_" + std::to_string(i), {0, 1.0 + i, 0}, Json::array()));
        children.push_back(Obj("Broken", {0, 0, 0}, Json::array(), parts));
    }
    if (look.destroy_list) {
        comp["on_collision_destroy"] = {name + "/Light"};
        children.push_back(Obj("Light", {0, 4, 0}, Json::array()));
    }
    return Obj(name, {x, 0, z},
               {{{"type", "Rigidbody"}, {"is_kinematic", true}},
                {{"type", "BoxCollider"}, {"size", {0.6, 3, 0.6}}, {"center", {0, 1.5, 0}}},
                comp},
               children);
}

class DestructableObjectTest : public LifeFixture {
protected:
    void SetUp() override {
        LifeFixture::SetUp();
        // Starting from 10 rather than 0 makes both a missing and a doubled payment visible: 11 is
        // exactly one coin.
        Preferences::SetInt("total_coins", 10);
    }
    // The truck is parked at (-40, -40) by default, far from the props near z = 20, so the
    // contacts are those a test makes itself. The extra objects must come as a list, because the
    // loop appends its elements one by one.
    void BuildWith(Json extra, float truck_x = -40, float truck_z = -40) {
        Json objects = {Ground(), TruckObj(truck_x, truck_z), CameraRig(truck_x, truck_z), SoundManager(MAP_TYPE::SUBURBS)};
        for (auto& o : extra) objects.push_back(o);
        Build(objects);
    }
    static DestructableObject* PropNamed(const std::string& name) { return Named<DestructableObject>(name); }
    static int Coins() { return Preferences::GetInt("total_coins"); }
};

TEST_F(DestructableObjectTest, TheTruckBreaksAPropAfterThePhysicsStepAndItPaysOneCoin) {
    // Json::array keeps a single prop inside a list. Bare braces around one Json value may
    // collapse to that value, and BuildWith would then loop over the prop's own fields.
    BuildWith(Json::array({Prop("Lamp", 0, 20, {})}));
    DestructableObject* lamp = PropNamed("Lamp");
    ASSERT_NE(lamp, nullptr);
    EXPECT_FALSE(lamp->broken_object->ActiveSelf()) << "the broken look is hidden at start";

    lamp->OnCollisionEnter(TruckContact());
    EXPECT_EQ(Played("break"), 1);
    EXPECT_EQ(Coins(), 11);
    EXPECT_TRUE(lamp->broken);
    // Inside the contact callback the body and the looks are untouched.
    EXPECT_NE(lamp->game_object->GetComponent<platform::Rigidbody>(), nullptr);
    EXPECT_TRUE(lamp->default_object->ActiveSelf());
    EXPECT_NE(Engine::Find("Lamp/Light"), nullptr);
    EXPECT_TRUE(lamp->ChangePending());

    Frames(1);
    EXPECT_EQ(lamp->game_object->GetComponent<platform::Rigidbody>(), nullptr) << "the body is removed";
    EXPECT_EQ(lamp->body, nullptr);
    EXPECT_FALSE(lamp->default_object->ActiveSelf());
    EXPECT_TRUE(lamp->broken_object->ActiveSelf());
    EXPECT_EQ(Engine::Find("Lamp/Light"), nullptr) << "the lamp's light went with it";
    ASSERT_NE(lamp->Sparks(), nullptr);
    // GetChild(1) is Part_1, which exists because the default look has two parts.
    EXPECT_EQ(lamp->Sparks()->transform.Parent(), lamp->broken_object->transform.GetChild(1)) << "sparks on the second child";
    EXPECT_EQ(lamp->Sparks()->transform.local_position, (platform::Vec3{0, 7, 0}));

    lamp->OnCollisionEnter(TruckContact());
    Frames(1);
    EXPECT_EQ(Coins(), 11) << "a broken prop is done";
    // Played counts the sounds since its previous call, so the break heard at the first bump is
    // already used up and 0 speaks for the second bump alone.
    EXPECT_EQ(Played("break"), 0);
}

TEST_F(DestructableObjectTest, APropWithoutABrokenLookPaysAndSoundsOnEveryBumpButSparksNever) {
    BuildWith(Json::array({Prop("Hydrant", 0, 20, {.broken_look = false})}));
    DestructableObject* h = PropNamed("Hydrant");
    for (int i = 0; i < 3; ++i) {
        h->OnCollisionEnter(TruckContact());
        Frames(1);
    }
    // Three bumps at one coin each: 10 + 3 = 13. With no broken look the prop is not marked
    // broken, so nothing stops the next payment.
    EXPECT_EQ(Coins(), 13);
    EXPECT_EQ(Played("break"), 3);
    EXPECT_FALSE(h->broken);
    EXPECT_TRUE(h->default_object->ActiveSelf());
    EXPECT_EQ(h->Sparks(), nullptr) << "no broken look, no place for sparks";
    EXPECT_EQ(Engine::Find("Hydrant/Light"), nullptr) << "the list is emptied on the first bump";
    EXPECT_TRUE(h->on_collision_destroy.empty());
}

TEST_F(DestructableObjectTest, SparksGoOnceAndOnlyWhereThereIsASecondChild) {
    // Short has a single broken part, so there is no second child. Lamp is not bumped and must not
    // spark either.
    BuildWith({Prop("Short", 0, 20, {.broken_children = 1}), Prop("Lamp", 5, 20, {})});
    DestructableObject* s = PropNamed("Short");
    s->OnCollisionEnter(TruckContact());
    Frames(1);
    EXPECT_EQ(s->Sparks(), nullptr);
    EXPECT_EQ(Engine::Find("Short/Light"), nullptr) << "the light still goes";
    EXPECT_TRUE(s->broken_object->ActiveSelf());
    Frames(1);
    std::vector<platform::GameObject*> sparks;
    // Searches the whole scene by name, which also catches sparks that were made but not recorded
    // in Sparks().
    for (auto& g : Engine::Objects())
        if (!g->IsDestroyed() && g->name == "ElectricityFX") sparks.push_back(g.get());
    EXPECT_TRUE(sparks.empty());
}

TEST_F(DestructableObjectTest, WhatThePropPaysAndWhoCanBreakIt) {
    BuildWith({Prop("Free", 0, 20, {.no_coin = true}), Prop("ByCar", 5, 20, {}), Prop("Whole", 10, 20, {.broken_look = false}),
               Walker("TrafficCar", "Car", 20, 40, 20)});
    platform::GameObject* car = Engine::Find("Car");
    // Walker sets no tag, so the test marks the object as a car itself before using it in a
    // contact.
    car->tag = "car";

    DestructableObject* free = PropNamed("Free");
    free->OnCollisionEnter(TruckContact());
    EXPECT_EQ(Played("break"), 1) << "a prop that pays nothing still sounds";
    EXPECT_EQ(Coins(), 10);

    DestructableObject* by_car = PropNamed("ByCar");
    by_car->OnCollisionEnter(ContactWith(car));
    EXPECT_EQ(Played("break"), 0) << "a car breaks it silently";
    EXPECT_EQ(Coins(), 10) << "and for nothing";

    DestructableObject* whole = PropNamed("Whole");
    whole->OnCollisionEnter(ContactWith(car));
    // One frame carries out the pending changes of all three props together.
    Frames(1);
    for (DestructableObject* p : {free, by_car}) {
        EXPECT_TRUE(p->broken);
        EXPECT_TRUE(p->broken_object->ActiveSelf());
        EXPECT_EQ(p->body, nullptr);
    }
    EXPECT_EQ(by_car->Sparks(), nullptr) << "no sparks from a car";
    EXPECT_NE(Engine::Find("ByCar/Light"), nullptr) << "nor does its light go";
    EXPECT_NE(whole->body, nullptr) << "a car leaves a prop without a broken look alone";
}

TEST_F(DestructableObjectTest, AnObjectOfTheListThatWentBeforeIsSkipped) {
    BuildWith(Json::array({Prop("Lamp", 0, 20, {})}));
    DestructableObject* lamp = PropNamed("Lamp");
    Engine::Destroy(Engine::Find("Lamp/Light"));
    Frames(1);
    // The slot stays in the list and turns null when its object is freed, so the list still has
    // size 1 and the bump below has to step over the null.
    ASSERT_EQ(lamp->on_collision_destroy.size(), 1u);
    EXPECT_EQ(lamp->on_collision_destroy[0], nullptr) << "forgotten when freed";
    lamp->OnCollisionEnter(TruckContact());
    Frames(1);
    EXPECT_TRUE(lamp->broken);
}

TEST_F(DestructableObjectTest, DrivingIntoAPropPaysOnceForTheBump) {
    BuildWith(Json::array({Prop("Hydrant", 0, 7, {.broken_look = false, .destroy_list = false})}), 0, 0);
    Stick(0, 1);
    Seconds(1.2f);
    Stick(0, 0);
    Seconds(0.5f);
    EXPECT_EQ(Coins(), 11);
    // The truck's bump removes the body even when the prop keeps its intact look, unlike a car's
    // bump, which leaves it.
    EXPECT_EQ(PropNamed("Hydrant")->body, nullptr);
}

TEST_F(DestructableObjectTest, ABrokenLookLetsTheTruckThroughWhenTheColliderIsOnTheIntactLook) {
    struct Case {
        bool broken_look;
        bool passes;
    };
    for (const Case& c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.broken_look);
        Json prop = Prop("Post", 0, 8, {.broken_look = c.broken_look, .destroy_list = false});
        if (c.broken_look) {
            // As the shipped props are made: the shape belongs to the look it stands for.
            prop["children"][0]["components"] = Json::array({prop["components"][1]});
            // Erase after the copy above: once the box is gone, index 1 is the DestructableObject
            // component, and the intact look would get that instead of the shape.
            prop["components"].erase(1);
        }
        // SetUp runs once for the whole test, so the coins are set back here for the second case
        // to end at 11 too.
        Preferences::SetInt("total_coins", 10);
        BuildWith(Json::array({prop}), 0, 0);
        Stick(0, 1);
        Seconds(2.0f);
        Stick(0, 0);
        EXPECT_EQ(Coins(), 11);
        // The prop stands at z = 8. Hiding the intact look takes its collider along, so the truck
        // gets past 10; otherwise it is held short of 8.
        float z = Truck()->transform()->Position().z;
        if (c.passes)
            EXPECT_GT(z, 10.0f) << "over the broken pieces";
        else
            EXPECT_LT(z, 8.0f) << "a prop that stays whole stays in the way";
    }
}

}  // namespace
}  // namespace slidehaul_test
