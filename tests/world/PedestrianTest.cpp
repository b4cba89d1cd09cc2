/*
 * Follows pedestrians from the truck's bump to the rag doll and back to walking, and tests the rag
 * doll on its own. Most bumps are made by calling OnCollisionEnter directly with a prepared
 * contact, which lets a test look at the state before and after the next step; one test drives the
 * truck into the walker instead. The contact only records a request, and the swap of walker and
 * doll happens on the following step, so checks on the doll need a frame in between.
 */
#include "levelflow/MapType.h"
#include "platform/content/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "tests/world/LifeFixture.h"
#include "world/CharRagDoll.h"
#include "world/Pedestrian.h"
#include "world/RagDollPos.h"

namespace slidehaul_test {
namespace {

using levelflow::MAP_TYPE;
using platform::Color;
using platform::Engine;
using platform::Vec3;
using world::CharRagDoll;
using world::Pedestrian;

// Has to equal the Shirt colour written in Person, since the test with an empty skin list compares
// against it.
const Color AUTHORED{0.5f, 0.5f, 0.5f, 1.0f};

// walk_object names the Walk child by path, so it is built from the person's own name. The skin
// goes to the shirt; the head has a colour of its own, and the tests read the worn colour through
// SkinnedMesh.
Json Person(const std::string& name, float x, float z, Json skins) {
    Json p = Walker("Pedestrian", name, x, z, 30,
                    {{"walk_object", name + "/Walk"}, {"rag_doll_object", "Templates/World/PedestrianRagDoll"}, {"skins_materials", skins}});
    p["children"] = Json::array({Obj("Walk", {0, 0, 0},
                         Json::array(),
                         {Obj("Shirt", {0, 1.1, 0}, {{{"type", "MeshRenderer"}, {"shape", "box"}, {"color", {0.5, 0.5, 0.5, 1}}}}),
                          Obj("Head", {0, 1.8, 0}, {{{"type", "MeshRenderer"}, {"shape", "sphere"}, {"color", "#f1c27d"}}})})});
    return p;
}

// A jointed limb looks for Doll/Hips, so it only works in a figure called Doll that has a limb
// called Hips. The hips themselves are made without a joint.
Json Limb(const std::string& name, float y, bool joint) {
    Json comps = {{{"type", "Rigidbody"}, {"mass", 1}}, {{"type", "BoxCollider"}, {"size", {0.5, 0.5, 0.5}}}};
    if (joint) comps.push_back({{"type", "CharacterJoint"}, {"connected_body", "Doll/Hips"}});
    return Obj(name, {0, y, 0}, comps);
}

class PedestrianTest : public LifeFixture {
protected:
    // The truck and the camera are parked at -40, -40, far from the figures placed around z 20 to
    // 30, so a bump comes from the test's own call and not from the truck.
    void BuildWith(Json extra) {
        Json objects = {Ground(), TruckObj(-40, -40), CameraRig(-40, -40), SoundManager(MAP_TYPE::SUBURBS)};
        for (auto& o : extra) objects.push_back(o);
        Build(objects);
    }
    static Pedestrian* Walking(const std::string& name) { return Named<Pedestrian>(name); }
};

TEST_F(PedestrianTest, TheBumpAsksForTheRagDollWhichComesOnlyAfterThePhysicsStep) {
    BuildWith(Json::array({Person("Walker", 0, 20, {"#ff0000"})}));
    Pedestrian* p = Walking("Walker");
    ASSERT_NE(p, nullptr);
    // Fetched before the bump so that the same collider can be checked on both sides of the swap.
    auto* collider = p->game_object->GetComponent<platform::Collider>();

    p->OnCollisionEnter(TruckContact());
    // Inside the contact callback no body, collider or object changed yet.
    EXPECT_FALSE(p->move);
    EXPECT_TRUE(p->RagDollPending());
    EXPECT_EQ(p->rag_doll, nullptr);
    EXPECT_FALSE(p->body->is_kinematic);
    EXPECT_TRUE(collider->Enabled());
    EXPECT_TRUE(p->walk_object->ActiveSelf());

    Frames(1);
    ASSERT_NE(p->rag_doll, nullptr);
    // The walker is not destroyed while its doll lies there. It turns kinematic, loses its
    // collider and hides its figure, so it neither falls nor blocks anything and can be brought
    // back later.
    EXPECT_TRUE(p->body->is_kinematic);
    EXPECT_FALSE(collider->Enabled());
    EXPECT_FALSE(p->walk_object->ActiveSelf());
    EXPECT_NEAR((p->rag_doll->transform.Position() - p->body->Position()).Length(), 0, 1e-3) << "where the walker stood";
    auto* skin = Pedestrian::SkinnedMesh(p->rag_doll);
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->color, (Color{1, 0, 0, 1})) << "the rag doll wears the walker's skin";
}

TEST_F(PedestrianTest, AfterItsStandingTimeItGetsUpWhereTheRagDollLayAndWalksOn) {
    BuildWith(Json::array({Person("Walker", 0, 20, {"#ff0000"})}));
    Pedestrian* p = Walking("Walker");
    // Remembered before the fall, because the walker must get up at this height and not at that of
    // the lying body.
    float height = p->transform()->Position().y;
    p->OnCollisionEnter(TruckContact());
    Steps(2);
    platform::GameObject* doll = p->rag_doll;
    ASSERT_NE(doll, nullptr);
    Steps(200);
    auto* pos = doll->GetComponent<world::RagDollPos>();
    ASSERT_NE(pos, nullptr);
    ASSERT_NE(pos->human_transform, nullptr);
    // Carry the lying figure away: the walker must take its place, not its own old one.
    doll->transform.SetPosition(doll->transform.Position() + Vec3{6, 0, 5});
    Steps(20);
    // Measured after the doll has been moved and has settled for 20 steps. This is the place the
    // walker has to take over.
    Vec3 lay = pos->human_transform->Position();
    Steps(280);
    EXPECT_TRUE(p->move);
    EXPECT_EQ(p->rag_doll, nullptr);
    EXPECT_TRUE(p->walk_object->ActiveSelf());
    EXPECT_FALSE(p->body->is_kinematic);
    EXPECT_TRUE(p->game_object->GetComponent<platform::Collider>()->Enabled());
    Vec3 at = p->transform()->Position();
    EXPECT_NEAR(at.z, lay.z, 0.3f);
    EXPECT_NEAR(at.x, lay.x, 0.3f);
    // The walker began at x 0 and the doll was carried 6 units along x, so a value above 4 rules
    // out a return to the old spot.
    EXPECT_GT(at.x, 4.0f);
    EXPECT_NEAR(at.y, height, 0.1f) << "standing on its path's height, not at the lying body's";
    // The doll is let go before it has left the scene, so one more frame passes before the search
    // by name.
    Frames(1);
    EXPECT_EQ(Engine::Find("PedestrianRagDoll"), nullptr) << "the rag doll is gone";
}

TEST_F(PedestrianTest, OneSkinIsChosenAndAnEmptyListKeepsTheAuthoredLook) {
    BuildWith({Person("Dressed", 0, 20, {"#00ff00", "#0000ff"}), Person("Plain", 0, 30, Json::array())});
    Pedestrian* dressed = Walking("Dressed");
    Color worn = Pedestrian::SkinnedMesh(dressed->walk_object)->color;
    // The pick between the two skins is not fixed, so either is accepted; current_skin must agree
    // with what the figure shows.
    EXPECT_TRUE(worn == (Color{0, 1, 0, 1}) || worn == (Color{0, 0, 1, 1}));
    EXPECT_EQ(dressed->current_skin, worn);
    Pedestrian* plain = Walking("Plain");
    EXPECT_EQ(Pedestrian::SkinnedMesh(plain->walk_object)->color, AUTHORED);
    // A walker without skins has no colour to hand on, yet the bump must still produce a doll.
    plain->OnCollisionEnter(TruckContact());
    Frames(1);
    ASSERT_NE(plain->rag_doll, nullptr);
}

TEST_F(PedestrianTest, TheTruckRunningIntoAPedestrianKnocksItOver) {
    Json objects = {Ground(), TruckObj(0, 0), CameraRig(0, 0), SoundManager(MAP_TYPE::SUBURBS), Person("Walker", -3, 7, {"#ff0000"})};
    Build(objects);
    Pedestrian* p = Walking("Walker");
    Stick(0, 1);
    // Drives for at most 180 frames and stops as soon as a doll appears, so a miss ends in a
    // failed check and not in an endless loop.
    for (int i = 0; i < 180 && !p->rag_doll; ++i) Frames(1);
    Stick(0, 0);
    EXPECT_FALSE(p->move);
    EXPECT_NE(p->rag_doll, nullptr);
}

TEST_F(PedestrianTest, ARagDollStartsAnimatedAndTheSwitchHandsEveryPartToThePhysics) {
    // Hips is listed first on purpose: the bodies are collected in the figure's order and the push
    // on enabling goes to the first one. Head and Leg hang on it by their joints.
    Json doll = Obj("Doll", {0, 0, 30},
                    {{{"type", "Animator"}},
                     {{"type", "CharRagDoll"}, {"animator", "Doll"}, {"force_on_enable", {0, 0, 4}}}},
                    {Limb("Hips", 1.1f, false), Limb("Head", 1.8f, true), Limb("Leg", 0.4f, true)});
    BuildWith(Json::array({doll}));
    auto* rd = Named<CharRagDoll>("Doll");
    ASSERT_NE(rd, nullptr);
    ASSERT_EQ(rd->bodies.size(), 3u);
    ASSERT_EQ(rd->colliders.size(), 3u);
    EXPECT_EQ(rd->bodies.front()->game_object->name, "Hips") << "depth first, in the figure's order";
    for (auto* b : rd->bodies) EXPECT_TRUE(b->is_kinematic);
    for (auto* c : rd->colliders) EXPECT_FALSE(c->Enabled());
    EXPECT_TRUE(rd->animator->Enabled());
    Vec3 head = Engine::Find("Doll/Head")->transform.Position();
    // Twenty steps would be enough for a loose body to drop visibly, so an unmoved head shows that
    // the kinematic parts ignore gravity.
    Steps(20);
    EXPECT_NEAR((Engine::Find("Doll/Head")->transform.Position() - head).Length(), 0, 1e-4) << "off, nothing falls";

    rd->EnableRagDoll(true);
    for (auto* b : rd->bodies) EXPECT_FALSE(b->is_kinematic);
    for (auto* c : rd->colliders) EXPECT_TRUE(c->Enabled());
    EXPECT_FALSE(rd->animator->Enabled());
    // The push needs one physics step to show up as velocity.
    Steps(1);
    EXPECT_GT(rd->bodies.front()->Velocity().z, 1.0f) << "the push goes to the first body";
    Steps(60);
    EXPECT_LT(Engine::Find("Doll/Head")->transform.Position().y, head.y - 0.3f) << "the figure falls";

    // Switching back freezes the bodies and gives the figure to the animator again, so the change
    // works in both directions.
    rd->EnableRagDoll(false);
    for (auto* b : rd->bodies) EXPECT_TRUE(b->is_kinematic);
    EXPECT_TRUE(rd->animator->Enabled());
}

TEST_F(PedestrianTest, TheShippedRagDollFallsOverByItself) {
    BuildWith({});
    // Uses the shipped template instead of the hand-built doll, and no call here enables the rag
    // doll, so the change seen after two seconds has to come from the template's own animation.
    platform::GameObject* doll = Engine::Instantiate("Templates/World/PedestrianRagDoll", {0, 0.05f, 30}, platform::Quat{});
    ASSERT_NE(doll, nullptr);
    Frames(1);
    auto* rd = doll->GetComponent<CharRagDoll>();
    ASSERT_NE(rd, nullptr);
    EXPECT_FALSE(rd->IsOn()) << "stands at first";
    Seconds(2);
    EXPECT_TRUE(rd->IsOn()) << "its animation hands it to the physics";
    EXPECT_LT(Engine::Find("PedestrianRagDoll/Head")->transform.Position().y, 1.0f) << "and it lies on the ground";
}

}  // namespace
}  // namespace slidehaul_test
