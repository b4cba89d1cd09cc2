// The garage building on a map: the door by distance, the drive's goals, and
// nothing left behind when the map goes.
#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "tests/world/WorldFixture.h"
#include "town/GarageBuilding.h"
#include "town/RollerDoor.h"

namespace slidehaul_test {
namespace {

using town::GarageBuilding;

// Builds a small map around one garage building at z 30, with its door 5 in front of it, so the
// door stands at z 25. The tests move the truck along z and read the door, the radius object and
// the static links.
class GarageBuildingTest : public WorldFixture {
protected:
    GarageBuilding* building = nullptr;
    // With `roller`, the door is a shutter 1.2 high under the lintel at 5 that rolls down to the ground.
    void Map(float truck_z, bool roller = false) {
        Json door = Json::array();
        if (roller)
            door = {{{"type", "MeshRenderer"}, {"shape", "box"}, {"size", {8, 1.2, 0.3}}},
                    {{"type", "Animator"}, {"controller", "Animations/World/GarageDoor"}},
                    {{"type", "RollerDoor"}, {"shutter", "GarageBuilding/Door"}, {"closed_height", 5}, {"open_height", 1.2}, {"speed", 6}}};
        // The paths such as GarageBuilding/Door name the children listed below, so renaming a
        // child breaks the link to it. With the roller the door's centre sits at 4.4, because a
        // shutter 1.2 high then ends at 4.4 + 0.6 = 5, the lintel. Without it the door is a bare
        // object at ground level.
        Json garage = Obj("GarageBuilding", {0, 0, 30}, {{{"type", "GarageBuilding"}, {"player", "Truck"}, {"entry_point", "GarageBuilding/EntryPoint"},
                                                         {"garage_exit", "GarageBuilding/GarageExit"}, {"garage_door", "GarageBuilding/Door"},
                                                         {"radius", "GarageBuilding/Radius"}}},
                          {Obj("Door", {0, roller ? 4.4f : 0.0f, -5}, door), Obj("Radius", {0, 0, -8}, Json::array()),
                           Obj("EntryPoint", {0, 0, 1.5}, Json::array()), Obj("GarageExit", {0, 0, -10}, Json::array())});
        Build({Ground(), TruckObj(0, truck_z), CameraRig(0, truck_z), Manager(2), garage});
        // The building is read from its static pointer, which is set only once Build has run.
        building = GarageBuilding::itself;
        ASSERT_NE(building, nullptr);
    }
};

TEST_F(GarageBuildingTest, TheDoorOpensNearTheTruckAndClosesBehindIt) {
    Map(0);  // 25 units from the door
    EXPECT_TRUE(building->door_closed);
    // At z 20 the truck is 5 units from the door; back at z 0 it is 25 away again, as at the
    // start.
    Truck()->transform()->SetPosition({0, 0.05f, 20});
    Truck()->body->MovePosition({0, 0.05f, 20});
    Frames(3);
    EXPECT_FALSE(building->door_closed);
    Truck()->body->MovePosition({0, 0.05f, 0});
    Frames(3);
    EXPECT_TRUE(building->door_closed);
    // A door that closed by distance leaves the radius object on, unlike the direct
    // SetDoorClosed(true) in the drive test below, which turns it off.
    EXPECT_TRUE(building->radius->ActiveSelf());
}

TEST_F(GarageBuildingTest, TheShutterRollsDownWhenTheDoorClosesAndUpWhenItOpens) {
    Map(0, true);
    auto* door = building->garage_door->game_object->GetComponent<town::RollerDoor>();
    ASSERT_NE(door, nullptr);
    // The shutter's position is its centre, so its bottom is half the height lower: 2.5 - 5 / 2 =
    // 0 when closed, 4.4 - 1.2 / 2 = 3.8 when open.
    auto shutter_bottom = [&] { return door->shutter->transform()->local_position.y - door->Height() / 2; };
    Frames(60);
    EXPECT_FLOAT_EQ(door->Height(), 5.0f) << "closed at the start";
    EXPECT_NEAR(shutter_bottom(), 0.0f, 1e-4f);
    Truck()->body->MovePosition({0, 0.05f, 20});
    // The shutter has 5 - 1.2 = 3.8 to travel, so at speed 6 ten frames catch it partway.
    Frames(10);
    EXPECT_GT(door->Height(), 1.2f) << "rolling, not jumping";
    EXPECT_LT(door->Height(), 5.0f);
    Frames(60);
    EXPECT_FLOAT_EQ(door->Height(), 1.2f);
    EXPECT_NEAR(door->shutter->transform()->local_position.y + door->Height() / 2, 5.0f, 1e-4f) << "the top stays under the lintel";
    Truck()->body->MovePosition({0, 0.05f, 0});
    Frames(60);
    EXPECT_FLOAT_EQ(door->Height(), 5.0f);
}

TEST_F(GarageBuildingTest, TheDriveGoesInThenOutAndTheLinkForgetsTheBuildingWithItsMap) {
    Map(0);
    EXPECT_EQ(world::GarageLink::building, building);
    // The goal is set through the link and compared with the building's own points, which shows
    // that the link passes the call on.
    world::GarageLink::SetPlayerTarget(true);
    EXPECT_EQ(world::GarageLink::PlayerTarget(), building->entry_point);
    world::GarageLink::SetPlayerTarget(false);
    EXPECT_EQ(world::GarageLink::PlayerTarget(), building->garage_exit);
    building->SetDoorClosed(false);
    EXPECT_TRUE(building->radius->ActiveSelf());
    building->SetDoorClosed(true);
    EXPECT_FALSE(building->radius->ActiveSelf());
    // The reset takes the building with it, so from here only the static pointers are read; one
    // left set would lead the next map to a destroyed object.
    platform::Engine::Reset();
    EXPECT_EQ(world::GarageLink::building, nullptr);
    EXPECT_EQ(GarageBuilding::itself, nullptr);
    EXPECT_EQ(GarageBuilding::player_target, nullptr);
}

}  // namespace
}  // namespace slidehaul_test
