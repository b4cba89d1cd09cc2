// The shipped area maps as places: each has roads of its own, and everything
// a player drives to (level targets, the spot a truck comes back to after a
// level, bonus spots, the delivery clients and boxes) lies on or beside a
// road with nothing solid on it; the areas that run delivery orders put
// their places where a child can serve them in time.
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/Runtime.h"
#include "levelflow/BonusLevelGUI.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Physics.h"
#include "tests/world/WorldFixture.h"
#include "world/LevelEntry.h"
#include "world/CargoBox.h"
#include "world/LevelMap.h"
#include "world/MissionManager.h"
#include "world/MissionTarget.h"
#include "world/RoadNetwork.h"

namespace slidehaul_test {
namespace {

using platform::Vec2;
using platform::Vec3;

const char* const AREAS[] = {"Suburbs", "Beach", "Downtown", "Farm", "Western", "Winter", "BuildMap"};
constexpr float CELL = 2.0f;
constexpr float TRUCK_HALF_WIDTH = 1.3f, TRUCK_HALF_LENGTH = 2.2f;
constexpr float BESIDE = 3.0f;        // how far past a road's edge still counts as beside it
constexpr float TRUCK_SPEED = 10.0f;  // units a second at full stick
// The areas that run delivery orders: a pick-up place and two clients each.
const char* const WITH_ORDERS[] = {"Suburbs", "Farm", "Beach"};
constexpr float PEOPLE_APART = 10.0f;  // a delivery place from a flag, the start, the entrance or another place

struct Area {
    std::string name;
    std::set<std::pair<int, int>> road_cells;
    Vec2 start, entrance, first_target;
    bool has_targets = false;
};

std::set<std::pair<int, int>> RoadCells(const world::RoadNetwork& roads) {
    std::set<std::pair<int, int>> out;
    for (int i = -60; i < 60; ++i)
        for (int j = -60; j < 60; ++j) {
            Vec2 c{(static_cast<float>(i) + 0.5f) * CELL, (static_cast<float>(j) + 0.5f) * CELL};
            if (roads.DistanceToRoad(c) <= roads.width / 2) out.insert({i, j});
        }
    return out;
}

Vec2 Flat(Vec3 v) { return {v.x, v.z}; }

// What solid stands in a truck-sized box at the spot: rays straight down over
// its footprint, ignoring the ground, triggers and bodies that move.
std::vector<std::string> SolidsAt(Vec3 at, float yaw_degrees) {
    std::vector<std::string> out;
    float a = yaw_degrees * platform::DEG2RAD;
    Vec3 forward{std::sin(a), 0, std::cos(a)}, right{std::cos(a), 0, -std::sin(a)};
    for (float u = -TRUCK_HALF_WIDTH; u <= TRUCK_HALF_WIDTH + 1e-3f; u += 0.65f)
        for (float v = -TRUCK_HALF_LENGTH; v <= TRUCK_HALF_LENGTH + 1e-3f; v += 0.55f) {
            Vec3 from = at + right * u + forward * v + Vec3{0, 6, 0};
            for (const platform::RaycastHit& hit : platform::Physics::RaycastAll({from, {0, -1, 0}}, 5.9f)) {
                if (!hit.game_object || hit.game_object->name == "Ground") continue;
                if (hit.rigidbody && !hit.rigidbody->is_kinematic) continue;
                if (hit.game_object->CompareTag("Player")) continue;
                out.push_back(hit.game_object->Path());
            }
        }
    return out;
}

// Whether water the truck would swim in lies under the spot.
bool WaterAt(Vec3 at) {
    for (const platform::RaycastHit& hit : platform::Physics::RaycastAll({at + Vec3{0, 6, 0}, {0, -1, 0}}, 7.0f, ~0, true))
        if (hit.game_object && hit.game_object->CompareTag("Water")) return true;
    return false;
}

bool RunsOrders(const std::string& map) {
    for (const char* m : WITH_ORDERS)
        if (map == m) return true;
    return false;
}

class MapPlacesTest : public WorldFixture {
protected:
    world::RoadNetwork* Roads(const char* map) {
        EXPECT_TRUE(app::Runtime::LoadFirstScene(std::string("Scenes/") + map));
        Frames(2);
        world::RoadNetwork* roads = world::RoadNetwork::Live();
        EXPECT_NE(roads, nullptr) << map;
        if (roads) {
            EXPECT_TRUE(roads->Valid() && roads->EdgeCount() > 0) << map;
        }
        return roads && roads->Valid() ? roads : nullptr;
    }
    // Where orders run, the pick-up place and each client stand on dry ground,
    // apart from each other and from everything else a child drives to, each
    // client 5 to 15 seconds of driving from the pick-up place (the countdown
    // gives 20), and the boxes of an order land on the road in front of the
    // pick-up place. The other areas run none.
    static void ExpectFairDeliveryPlaces(const char* map, const world::RoadNetwork* roads) {
        world::MissionManager* missions = world::MissionManager::itself;
        if (!RunsOrders(map)) {
            EXPECT_EQ(missions, nullptr) << "runs delivery orders";
            return;
        }
        ASSERT_NE(missions, nullptr);
        ASSERT_NE(missions->mission_start_target, nullptr);
        ASSERT_EQ(missions->mission_targets.size(), 2u);
        platform::Transform* pick_up = missions->mission_start_target->transform();
        std::vector<platform::Transform*> people{pick_up};
        for (world::MissionTarget* client : missions->mission_targets) {
            ASSERT_NE(client, nullptr);
            people.push_back(client->transform());
            float drive = roads->DriveDistance(Flat(pick_up->Position()), Flat(client->transform()->Position()));
            EXPECT_GE(drive, 5 * TRUCK_SPEED) << client->game_object->Path();
            EXPECT_LE(drive, 15 * TRUCK_SPEED) << client->game_object->Path();
        }
        std::vector<std::pair<std::string, Vec2>> landmarks{{"the start", Flat(Truck()->transform()->Position())},
                                                            {"the entrance", Flat(world::LevelEntry::itself->leave_point->Position())}};
        for (platform::GameObject* target : world::LevelMap::itself->level_targets) {
            landmarks.push_back({target->Path(), Flat(target->transform.Position())});
            if (platform::Transform* parking = target->transform.Find("Parking"))
                landmarks.push_back({parking->game_object->Path(), Flat(parking->Position())});
        }
        std::vector<levelflow::BonusLevelGUI*> bonus;
        platform::Engine::FindObjectsOfType(bonus);
        for (levelflow::BonusLevelGUI* b : bonus) landmarks.push_back({b->m_hiddenLevel->game_object->Path(), Flat(b->m_hiddenLevel->Position())});
        for (size_t i = 0; i < people.size(); ++i) {
            const std::string who = people[i]->game_object->Path();
            Vec2 at = Flat(people[i]->Position());
            EXPECT_GE(roads->DistanceToRoad(at), roads->width / 2 + 1.0f) << who << " stands on a road";
            EXPECT_FALSE(WaterAt(people[i]->Position())) << who << " stands in the water";
            for (const auto& [what, where] : landmarks) EXPECT_GE((at - where).Length(), PEOPLE_APART) << who << " beside " << what;
            for (size_t j = 0; j < i; ++j)
                EXPECT_GE((at - Flat(people[j]->Position())).Length(), PEOPLE_APART) << who << " beside " << people[j]->game_object->Path();
        }
        // The order's boxes are set out in rows of three in front of the pick-up place.
        for (float ahead : {2.0f, 3.0f})
            for (float across : {-1.0f, 0.0f, 1.0f}) {
                Vec3 box = pick_up->Position() + pick_up->Forward() * (ahead * missions->cargo_spacing) +
                           pick_up->Right() * (across * missions->cargo_spacing);
                EXPECT_LE(roads->DistanceToRoad(Flat(box)), roads->width / 2) << "an order box lands off the road at " << box.x << ", " << box.z;
            }
    }
};

TEST_F(MapPlacesTest, EveryAreaHasRoadsStartEntranceAndFirstTargetOfItsOwn) {
    std::vector<Area> areas;
    for (const char* map : AREAS) {
        world::RoadNetwork* roads = Roads(map);
        ASSERT_NE(roads, nullptr);
        Area a;
        a.name = map;
        a.road_cells = RoadCells(*roads);
        a.start = Flat(Truck()->transform()->Position());
        ASSERT_NE(world::LevelEntry::itself, nullptr) << map;
        a.entrance = Flat(world::LevelEntry::itself->leave_point->Position());
        ASSERT_NE(world::LevelMap::itself, nullptr) << map;
        const auto& targets = world::LevelMap::itself->level_targets;
        a.has_targets = !targets.empty();
        if (a.has_targets) a.first_target = Flat(targets.front()->transform.Position());
        areas.push_back(a);
    }
    for (size_t i = 0; i < areas.size(); ++i)
        for (size_t j = i + 1; j < areas.size(); ++j) {
            const Area &a = areas[i], &b = areas[j];
            SCOPED_TRACE(a.name + " and " + b.name);
            size_t both = 0;
            for (const auto& c : a.road_cells) both += b.road_cells.count(c);
            double jaccard = static_cast<double>(both) / static_cast<double>(a.road_cells.size() + b.road_cells.size() - both);
            EXPECT_LT(jaccard, 0.3) << "their roads overlap";
            EXPECT_GT((a.start - b.start).Length(), 10.0f) << "same start";
            EXPECT_GT((a.entrance - b.entrance).Length(), 10.0f) << "same entrance";
            if (a.has_targets && b.has_targets) {
                EXPECT_GT((a.first_target - b.first_target).Length(), 10.0f) << "same first target";
            }
        }
}

TEST_F(MapPlacesTest, WhatThePlayerDrivesToIsOnTheRoadAndClearOfEveryCollider) {
    for (const char* map : AREAS) {
        SCOPED_TRACE(map);
        world::RoadNetwork* roads = Roads(map);
        ASSERT_NE(roads, nullptr);
        struct Spot {
            std::string what;
            Vec3 at;
            float yaw;
            float reach;   // how far from the road's centre line it may lie
        };
        std::vector<Spot> spots;
        float on_road = roads->width / 2;
        Vec2 previous = Flat(Truck()->transform()->Position());
        for (platform::GameObject* target : world::LevelMap::itself->level_targets) {
            Vec3 p = target->transform.Position();
            spots.push_back({target->Path(), p, roads->RoadYawAt(Flat(p)), on_road});
            platform::Transform* parking = target->transform.Find("Parking");
            ASSERT_NE(parking, nullptr) << target->Path();
            spots.push_back({parking->game_object->Path(), parking->Position(), parking->EulerAngles().y, on_road});
            // The parking spot faces along the road, one way or the other.
            float turn = std::fmod(std::fabs(parking->EulerAngles().y - roads->RoadYawAt(Flat(p))), 180.0f);
            EXPECT_TRUE(turn < 1.0f || turn > 179.0f) << parking->game_object->Path() << " turned " << turn;
            // 5 to 15 seconds of driving after the one before (the first after the start).
            float drive = roads->DriveDistance(previous, Flat(p));
            EXPECT_GE(drive, 5 * TRUCK_SPEED) << target->Path();
            EXPECT_LE(drive, 15 * TRUCK_SPEED) << target->Path();
            previous = Flat(p);
        }
        std::vector<levelflow::BonusLevelGUI*> bonus;
        platform::Engine::FindObjectsOfType(bonus);
        for (levelflow::BonusLevelGUI* b : bonus) {
            ASSERT_NE(b->m_hiddenLevel, nullptr);
            Vec3 p = b->m_hiddenLevel->Position();
            spots.push_back({b->m_hiddenLevel->game_object->Path(), p, roads->RoadYawAt(Flat(p)), on_road});
        }
        std::vector<world::MissionTarget*> clients;
        platform::Engine::FindObjectsOfType(clients);
        for (world::MissionTarget* c : clients) {
            Vec3 p = c->transform()->Position();
            spots.push_back({c->game_object->Path(), p, roads->RoadYawAt(Flat(p)), on_road + BESIDE});
        }
        EXPECT_EQ(clients.size(), RunsOrders(map) ? 3u : 0u) << "the pick-up place and two clients where orders run";
        if (platform::GameObject* loose = platform::Engine::Find("LooseCargo", true))
            for (platform::Transform* box : loose->transform.Children()) {
                ASSERT_NE(box->game_object->GetComponent<world::CargoBox>(), nullptr) << box->game_object->Path();
                Vec3 p = box->Position();
                spots.push_back({box->game_object->Path(), p, roads->RoadYawAt(Flat(p)), on_road + BESIDE});
                EXPECT_FALSE(WaterAt(p)) << box->game_object->Path() << " stands in the water";
            }
        for (const Spot& s : spots) {
            EXPECT_LE(roads->DistanceToRoad(Flat(s.at)), s.reach) << s.what << " lies off the road";
            for (const std::string& solid : SolidsAt(s.at, s.yaw)) ADD_FAILURE() << solid << " stands on " << s.what;
        }
        ExpectFairDeliveryPlaces(map, roads);
    }
}

}  // namespace
}  // namespace slidehaul_test
