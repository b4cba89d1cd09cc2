// The garage building on a map: the door by distance, the drive's goals, and
// nothing left behind when the map goes.
#include "platform/core/GameObject.h"
#include "tests/world/WorldFixture.h"
#include "town/GarageBuilding.h"

namespace slidehaul_test {
namespace {

using town::GarageBuilding;

class GarageBuildingTest : public WorldFixture {
protected:
    GarageBuilding* building = nullptr;
    void Map(float truck_z) {
        Json garage = Obj("GarageBuilding", {0, 0, 30}, {{{"type", "GarageBuilding"}, {"player", "Truck"}, {"entry_point", "GarageBuilding/EntryPoint"},
                                                         {"garage_exit", "GarageBuilding/GarageExit"}, {"garage_door", "GarageBuilding/Door"},
                                                         {"radius", "GarageBuilding/Radius"}}},
                          {Obj("Door", {0, 0, -5}, Json::array()), Obj("Radius", {0, 0, -8}, Json::array()),
                           Obj("EntryPoint", {0, 0, 1.5}, Json::array()), Obj("GarageExit", {0, 0, -10}, Json::array())});
        Build({Ground(), TruckObj(0, truck_z), CameraRig(0, truck_z), Manager(2), garage});
        building = GarageBuilding::itself;
        ASSERT_NE(building, nullptr);
    }
};

TEST_F(GarageBuildingTest, TheDoorOpensNearTheTruckAndClosesBehindIt) {
    Map(0);  // 25 units from the door
    EXPECT_TRUE(building->door_closed);
    Truck()->transform()->SetPosition({0, 0.05f, 20});
    Truck()->body->MovePosition({0, 0.05f, 20});
    Frames(3);
    EXPECT_FALSE(building->door_closed);
    Truck()->body->MovePosition({0, 0.05f, 0});
    Frames(3);
    EXPECT_TRUE(building->door_closed);
    EXPECT_TRUE(building->radius->ActiveSelf());
}

TEST_F(GarageBuildingTest, TheDriveGoesInThenOutAndTheLinkForgetsTheBuildingWithItsMap) {
    Map(0);
    EXPECT_EQ(world::GarageLink::building, building);
    world::GarageLink::SetPlayerTarget(true);
    EXPECT_EQ(world::GarageLink::PlayerTarget(), building->entry_point);
    world::GarageLink::SetPlayerTarget(false);
    EXPECT_EQ(world::GarageLink::PlayerTarget(), building->garage_exit);
    building->SetDoorClosed(false);
    EXPECT_TRUE(building->radius->ActiveSelf());
    building->SetDoorClosed(true);
    EXPECT_FALSE(building->radius->ActiveSelf());
    platform::Engine::Reset();
    EXPECT_EQ(world::GarageLink::building, nullptr);
    EXPECT_EQ(GarageBuilding::itself, nullptr);
    EXPECT_EQ(GarageBuilding::player_target, nullptr);
}

}  // namespace
}  // namespace slidehaul_test
