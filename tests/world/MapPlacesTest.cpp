// The shipped area maps as places: each has roads of its own, and everything
// a player drives to (level targets, the spot a truck comes back to after a
// level, bonus spots, the delivery clients) lies on or beside a road with
// nothing solid on it.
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
#include "world/LevelMap.h"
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

class MapPlacesTest : public WorldFixture {
protected:
    world::RoadNetwork* Roads(const char* map) {
        EXPECT_TRUE(app::Runtime::LoadFirstScene(std::string("Scenes/") + map));
        Frames(2);
        world::RoadNetwork* roads = world::RoadNetwork::Live();
        EXPECT_NE(roads, nullptr) << map;
        if (roads) EXPECT_TRUE(roads->Valid() && roads->EdgeCount() > 0) << map;
        return roads && roads->Valid() ? roads : nullptr;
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
            if (a.has_targets && b.has_targets) EXPECT_GT((a.first_target - b.first_target).Length(), 10.0f) << "same first target";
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
        if (std::string(map) == "Suburbs") EXPECT_EQ(clients.size(), 3u) << "the pick-up place and two clients";
        for (const Spot& s : spots) {
            EXPECT_LE(roads->DistanceToRoad(Flat(s.at)), s.reach) << s.what << " lies off the road";
            for (const std::string& solid : SolidsAt(s.at, s.yaw)) ADD_FAILURE() << solid << " stands on " << s.what;
        }
    }
}

}  // namespace
}  // namespace slidehaul_test
