/*
 * Runs the delivery missions on a small built map: a truck with a cargo bed, a pick-up point and
 * up to two clients. Time steps bring orders in, StackOrder loads the boxes directly instead of
 * driving to them, and PlaceTruck moves the truck to the client. MissionManager reacts on the
 * following frames, which is why a step comes between an action and its check. Coins are kept in
 * the preferences, so tests set the total there first.
 */
#include "levelflow/MapType.h"
#include "platform/core/GameObject.h"
#include "platform/store/Preferences.h"
#include "platform/ui/Label.h"
#include "tests/world/WorldFixture.h"
#include "world/CargoBox.h"
#include "world/CargoManager.h"
#include "world/MissionManager.h"
#include "world/MissionTarget.h"

namespace slidehaul_test {
namespace {

using levelflow::MAP_TYPE;
using platform::Engine;
using platform::Preferences;
using world::CargoBox;
using world::CargoManager;
using world::MissionManager;

// CargoManager finds its bed by the path Truck/Bed, so the child's name here and the path have to
// change together.
Json MissionTruck() {
    Json t = TruckObj();
    t["components"].push_back({{"type", "CargoManager"}, {"base_transform", "Truck/Bed"}});
    t["children"].push_back(Obj("Bed", {0, 1.8, -1.2}, Json::array()));
    return t;
}

Json Label(const std::string& name) { return Obj(name, {0, 0, 0}, {{{"type", "Label"}}}); }

// The label paths start with this object's name and must match the three children made below. An
// empty cargo_template leaves the key out altogether, which gives a manager that has no boxes to
// set out.
Json Missions(Json clients, const std::string& cargo_template = "Templates/World/CargoBox") {
    Json m = {{"type", "MissionManager"}, {"timer_text", "Missions/Timer"}, {"cargo_count", "Missions/Count"},
              {"coin_text", "Missions/Coins"}, {"mission_start_target", "PickUp"}, {"mission_targets", clients}};
    if (!cargo_template.empty()) m["cargo_template"] = cargo_template;
    return Obj("Missions", {0, 0, 0}, Json::array({m}), {Label("Timer"), Label("Count"), Label("Coins")});
}

Json Client(const std::string& name, float x, float z) { return Obj(name, {x, 0, z}, {{{"type", "MissionTarget"}}}); }

class MissionTest : public WorldFixture {
protected:
    // The pick-up point and both clients are in the scene in every case; the clients list only
    // decides which of them the manager may send orders to.
    void BuildMissions(Json clients, const std::string& cargo_template = "Templates/World/CargoBox") {
        Build({Ground(), MissionTruck(), CameraRig(), Manager(MAP_TYPE::SUBURBS), Client("PickUp", 30, 0),
               Client("Client_1", -30, 0), Client("Client_2", -30, 30), Missions(clients, cargo_template)});
    }
    static MissionManager* M() { return MissionManager::itself; }
    static std::string Text(const std::string& path) { return Engine::Find(path)->GetComponent<platform::Label>()->text; }
    void StackOrder() {
        // Iterates over a copy, so the loop stays valid even if adding a box changes the manager's
        // own list.
        for (CargoBox* box : std::vector<CargoBox*>(M()->mission_cargo)) CargoManager::itself->AddCargo(box);
    }
    static void PlaceTruck(platform::Vec3 at) {
        Truck()->transform()->SetPosition(at);
    }
};

TEST_F(MissionTest, TheFirstOrderSetsOutThreeBoxes2SecondsAfterStart) {
    BuildMissions({"Client_1", "Client_2"});
    EXPECT_EQ(M()->state, MissionManager::STATE_DISABLED);
    // 1.9 and then 2.1 seconds in total bracket the start at 2 seconds, leaving room for frame
    // rounding on both sides.
    Seconds(1.9f);
    EXPECT_EQ(M()->state, MissionManager::STATE_DISABLED);
    Seconds(0.2f);
    ASSERT_EQ(M()->state, MissionManager::STATE_PICK_UP);
    ASSERT_EQ(M()->mission_cargo.size(), 3u);
    EXPECT_EQ(Text("Missions/Count"), "0/3");
    EXPECT_EQ(M()->mission_target->game_object->name, "PickUp");
    EXPECT_NE(M()->GetFreeCargo(), nullptr);
    for (CargoBox* box : M()->mission_cargo)
        EXPECT_LT(platform::Vec3::Distance(box->transform()->Position(), Engine::Find("PickUp")->transform.Position()), 8.0f);
}

TEST_F(MissionTest, AllBoxesOnTheTruckSwitchToTheClientAndLosingOneSwitchesBack) {
    BuildMissions({"Client_1", "Client_2"});
    Seconds(2.1f);
    StackOrder();
    Frames(1);
    EXPECT_EQ(M()->state, MissionManager::STATE_DELIVER);
    EXPECT_EQ(M()->mission_target->game_object->name, "Client_1");
    EXPECT_EQ(M()->GetFreeCargo(), nullptr);
    EXPECT_EQ(Text("Missions/Count"), "3/3");
    // One box fewer than the order needs is enough to make the pick-up point the target again.
    CargoManager::itself->DropCargo();
    Frames(1);
    EXPECT_EQ(M()->state, MissionManager::STATE_PICK_UP);
    EXPECT_EQ(M()->mission_target->game_object->name, "PickUp");
}

TEST_F(MissionTest, ReachingTheClientInTimeDeliversTheStackForFiveCoinsABox) {
    Preferences::SetInt("total_coins", 100);
    BuildMissions({"Client_1", "Client_2"});
    Seconds(2.1f);
    StackOrder();
    Seconds(1.5f);
    EXPECT_EQ(Text("Missions/Timer"), "0:18");
    // Two units from Client_1, which stands at x -30: near enough to count as arrived.
    PlaceTruck({-28, 0.05f, 0});
    Frames(2);
    EXPECT_EQ(M()->state, MissionManager::STATE_COMPLETED);
    EXPECT_EQ(CargoManager::itself->GetCargoCount(), 0);
    EXPECT_TRUE(M()->mission_cargo.empty()) << "delivered boxes leave the order";
    // Three boxes at five coins each on top of the stored 100.
    EXPECT_EQ(Preferences::GetInt("total_coins"), 115);
    EXPECT_EQ(Text("Missions/Coins"), "115");
    // 3 s later the next client's order, two boxes larger.
    Seconds(3.1f);
    EXPECT_EQ(M()->state, MissionManager::STATE_PICK_UP);
    // Mission numbers count from 0, so 1 means Client_2. The order grows by two, from 3 boxes to
    // 5.
    EXPECT_EQ(M()->mission_num, 1);
    EXPECT_EQ(M()->mission_cargo.size(), 5u);
}

TEST_F(MissionTest, TheCountdownStopsAtZeroAndALateDeliveryPaysOneCoinABox) {
    Preferences::SetInt("total_coins", 0);
    BuildMissions({"Client_1"});
    Seconds(2.1f);
    StackOrder();
    // Long enough for the countdown to run out. The order stays open in the deliver state; only
    // the pay drops, to one coin for each of the three boxes.
    Seconds(25.0f);
    EXPECT_EQ(Text("Missions/Timer"), "0:00");
    EXPECT_FLOAT_EQ(M()->GetTimeLeft(), 0.0f);
    EXPECT_EQ(M()->state, MissionManager::STATE_DELIVER);
    PlaceTruck({-28, 0.05f, 0});
    Frames(2);
    EXPECT_EQ(M()->state, MissionManager::STATE_COMPLETED);
    EXPECT_EQ(Preferences::GetInt("total_coins"), 3);
    // One client: the next order goes to it again.
    Seconds(3.1f);
    EXPECT_EQ(M()->mission_num, 0);
}

// With no boxes in the order, none loaded already equals all loaded, so the pick-up state is
// passed over.
TEST_F(MissionTest, AnOrderWithoutBoxesCountsZeroOfZeroAndGoesToTheClientAtOnce) {
    BuildMissions({"Client_1"}, "");
    Seconds(2.1f);
    EXPECT_EQ(M()->state, MissionManager::STATE_DELIVER);
    EXPECT_EQ(Text("Missions/Count"), "0/0");
}

TEST_F(MissionTest, AMapWithoutClientsStaysIdle) {
    BuildMissions(Json::array());
    // Well past the 2 seconds after which the other maps have their first order.
    Seconds(5.0f);
    EXPECT_EQ(M()->state, MissionManager::STATE_DISABLED);
    EXPECT_TRUE(M()->mission_cargo.empty());
}

TEST_F(MissionTest, OldOrderBoxesOnTheTruckLeaveTheStackBeforeANewOrder) {
    BuildMissions({"Client_1"});
    Seconds(2.1f);
    StackOrder();
    Frames(1);
    // Ends the order while its three boxes are still stacked on the truck, the case in which the
    // stack could keep pointers to destroyed boxes.
    M()->DeliveryFailed();
    Seconds(3.1f);
    EXPECT_EQ(M()->state, MissionManager::STATE_PICK_UP);
    EXPECT_EQ(CargoManager::itself->GetCargoCount(), 0);
    EXPECT_EQ(M()->mission_cargo.size(), 3u);
    Frames(2);   // the old boxes are gone and nothing on the truck points at them
    // Three boxes in the whole scene, not six: the old order's boxes were destroyed and not just
    // taken off the truck.
    EXPECT_EQ(Engine::FindObjectsOfType<CargoBox>().size(), 3u);
}

TEST_F(MissionTest, SetCoinAddsToTheStoredTotalAndNeverGoesBelowZero) {
    Preferences::SetInt("total_coins", 50);
    BuildMissions({"Client_1"});
    // Written after the manager has started. If it added to a total remembered from the start, the
    // result would be 55 instead of 85.
    Preferences::SetInt("total_coins", 80);   // another writer spent or earned meanwhile
    M()->SetCoin(5);
    EXPECT_EQ(Preferences::GetInt("total_coins"), 85);
    EXPECT_EQ(Text("Missions/Coins"), "85");
    // 85 - 200 would be -115; the stored total and the label both stop at 0.
    M()->SetCoin(-200);
    EXPECT_EQ(Preferences::GetInt("total_coins"), 0);
    EXPECT_EQ(Text("Missions/Coins"), "0");
}

}  // namespace
}  // namespace slidehaul_test
