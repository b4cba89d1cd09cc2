/*
 * Checks how the camera rig follows the truck, pulls back while it drives, and fades walls that
 * stand between them. Each test builds a small scene, feeds the stick or moves an object, lets
 * time run, and reads the rig's timer, its positions and the overlay's alpha. The rig and the
 * walls share a static list, CameraDamp::walls: hits put fadable walls on it, and both kinds of
 * object have to leave it clean when they are destroyed.
 */
#include <cmath>

#include "levelflow/MapType.h"
#include "platform/ui/Image.h"
#include "tests/world/WorldFixture.h"
#include "world/MaskableObject.h"

namespace slidehaul_test {
namespace {

using levelflow::MAP_TYPE;
using world::CameraDamp;
using world::MaskableObject;

// Adds a wall and a dimming overlay to the common world scene. Only the wall tests need the
// overlay; the others build without it.
class CameraDampTest : public WorldFixture {
protected:
    // A fadable wall between the rig (south, above) and the truck at the origin.
    static Json Wall(bool fadable = true) {
        // The wall is 10 high and centred at y 5, so it reaches from the ground to y 10. A line
        // from the rig, 18 up and 13 back, to the truck crosses z -6 at a height of about 8.3 and
        // therefore hits it.
        Json comps = {{{"type", "BoxCollider"}, {"size", {8, 10, 1}}}};
        if (fadable) comps.push_back({{"type", "MaskableObject"}});
        Json w = Obj("Wall", {0, 5, -6}, comps);
        // A wall without MaskableObject gets the same layer, so it can be hit as well and differs
        // only in being unable to fade.
        w["layer"] = 10;
        return w;
    }
    static Json Overlay() {
        return Obj("Overlay", {0, 0, 0}, {{{"type", "Canvas"}}}, Json::array({Obj("Walls", {0, 0, 0}, {{{"type", "Image"}}})}));
    }
    void BuildWithOverlay(Json extra) {
        Json objects = {Ground(), TruckObj(), CameraRig(), Manager(MAP_TYPE::SUBURBS), Overlay()};
        for (auto& e : extra) objects.push_back(e);
        Build(objects);
        // The image can be looked up only after Build has created the overlay.
        Camera()->walls_texture = platform::Engine::Find("Overlay/Walls")->GetComponent<platform::Image>();
    }
    // This is the camera's offset inside the rig, so the rig following the truck does not change
    // it.
    float CameraZ() const { return Camera()->camera_transform->local_position.z; }
};

TEST_F(CameraDampTest, PullsBackOverTwoSecondsOfDrivingAndReturnsOverOneOfStanding) {
    Build({Ground(), TruckObj(), CameraRig(), Manager(MAP_TYPE::SUBURBS)});
    ASSERT_NE(Camera(), nullptr);
    EXPECT_FLOAT_EQ(CameraZ(), 0.0f);
    Stick(0, 1);
    Seconds(1.0f);
    // The timer runs from 0 to 1 over two seconds and scales a pull of 3 units: after one second
    // 0.5 x -3 = -1.5.
    EXPECT_NEAR(Camera()->view_timer, 0.5f, 0.03f);
    EXPECT_NEAR(CameraZ(), -1.5f, 0.1f);
    // 2.2 seconds of driving would give 1.1, so this also shows the timer stopping at 1.
    Seconds(1.2f);
    EXPECT_NEAR(Camera()->view_timer, 1.0f, 0.01f);
    EXPECT_NEAR(CameraZ(), -3.0f, 0.05f);
    Stick(0, 0);
    // The way back is twice as fast: half a second takes the timer from 1 to 0.5.
    Seconds(0.5f);
    EXPECT_NEAR(Camera()->view_timer, 0.5f, 0.05f);
    Seconds(0.6f);
    // The timer may end slightly below zero, so only the upper side is checked.
    EXPECT_LE(Camera()->view_timer, 0.0f);
    EXPECT_NEAR(CameraZ(), 0.0f, 0.06f);
}

TEST_F(CameraDampTest, FollowsTheTruckAtItsOffsetAndHoldsStillDuringAutomaticDrives) {
    Json goal = Obj("Goal", {0, 0.05, 60}, Json::array());
    Build({Ground(), TruckObj(), CameraRig(), Manager(MAP_TYPE::SUBURBS), goal});
    platform::Vec3 offset = Camera()->delta_pos;
    // The offset is taken from the authored places: the rig at height 18 less the truck at 0.05.
    EXPECT_NEAR(offset.y, 18 - 0.05f, 1e-4f);
    EXPECT_NEAR(offset.z, -13, 1e-4f);
    Stick(0, 1);
    Seconds(1);
    Stick(0, 0);
    platform::Vec3 rig = Camera()->transform()->Position();
    platform::Vec3 truck = Truck()->transform()->Position();
    EXPECT_NEAR(rig.z - truck.z, -13, 0.05f);
    // The timer is remembered before the automatic drive starts. While the truck heads for the
    // goal, neither the rig's place nor this timer may move on.
    float view = Camera()->view_timer;
    Truck()->SetTransit(&platform::Engine::Find("Goal")->transform, false);
    Frames(10);
    EXPECT_NEAR(Camera()->transform()->Position().z, rig.z, 0.2f);
    EXPECT_FLOAT_EQ(Camera()->view_timer, view);
}

TEST_F(CameraDampTest, AWallBetweenCameraAndTruckFadesAndComesBackAfterAboutASecond) {
    BuildWithOverlay(Json::array({Wall()}));
    auto* wall = platform::Engine::Find("Wall")->GetComponent<MaskableObject>();
    Seconds(0.3f);
    ASSERT_EQ(CameraDamp::walls.size(), 1u);
    EXPECT_EQ(wall->mask_state, MaskableObject::Masked);
    EXPECT_EQ(wall->game_object->layer, MaskableObject::MASKED_LAYER);
    // The target alpha is 180 / 255, about 0.71. It is the value the overlay heads for, not the
    // one it already has.
    EXPECT_NEAR(Camera()->walls_color_target.a * 255, 180, 0.5f);
    // Kept faded while it keeps being hit.
    Seconds(2);
    EXPECT_EQ(wall->mask_state, MaskableObject::Masked);
    // Out of the way: back to normal within 1.25 seconds.
    wall->transform()->SetPosition({40, 5, -6});
    // The wall now stands 40 units to the side. The state, the layer and the overlay's target must
    // all return.
    Seconds(1.3f);
    EXPECT_EQ(wall->mask_state, MaskableObject::Normal);
    EXPECT_EQ(wall->game_object->layer, MaskableObject::NORMAL_LAYER);
    EXPECT_NEAR(Camera()->walls_color_target.a, 1.0f, 1e-6f);
}

TEST_F(CameraDampTest, AnyHitDimsTheOverlayAndItFadesSmoothly) {
    BuildWithOverlay(Json::array({Wall(false)}));
    Seconds(0.26f);
    // A wall that cannot fade is not listed, yet the hit still dims the overlay, so the dimming
    // must not depend on the list being filled.
    EXPECT_TRUE(CameraDamp::walls.empty());
    EXPECT_NEAR(Camera()->walls_color_target.a * 255, 180, 0.5f);
    auto* overlay = Camera()->walls_texture;
    Frames(1);
    float first = overlay->color.a;
    EXPECT_LT(first, 1.0f);
    EXPECT_GT(first, 0.9f) << "one frame moves a part of the way only";
    Seconds(2);
    EXPECT_NEAR(overlay->color.a * 255, 180, 1.0f);
}

TEST_F(CameraDampTest, TheWallListEndsWithItsRigAndNoRigMeansNotHit) {
    BuildWithOverlay(Json::array({Wall()}));
    Seconds(0.3f);
    auto* wall = platform::Engine::Find("Wall")->GetComponent<MaskableObject>();
    ASSERT_TRUE(CameraDamp::IsWallHit(wall));
    // The list and the rig pointer are static and would outlive the rig, so its destruction has to
    // clear them.
    platform::Engine::Destroy(Camera()->game_object);
    Frames(1);
    EXPECT_EQ(CameraDamp::itself, nullptr);
    EXPECT_TRUE(CameraDamp::walls.empty());
    EXPECT_FALSE(CameraDamp::IsWallHit(wall));
    // The wall finds its own way back to normal without a rig, because a missing rig counts as not
    // being hit.
    Seconds(1.1f);
    EXPECT_EQ(wall->mask_state, MaskableObject::Normal);

    // A faded wall that goes leaves the list of a live rig too.
    BuildWithOverlay(Json::array({Wall()}));
    Seconds(0.3f);
    ASSERT_EQ(CameraDamp::walls.size(), 1u);
    // Here the rig survives and the wall goes; an entry left behind would refer to a destroyed
    // object.
    platform::Engine::Destroy(platform::Engine::Find("Wall"));
    Frames(1);
    EXPECT_TRUE(CameraDamp::walls.empty());
}

}  // namespace
}  // namespace slidehaul_test
