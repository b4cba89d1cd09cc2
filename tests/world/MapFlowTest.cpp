/*
 * Plays the shipped maps through the real runtime, from loading a map to driving, entering a level
 * or another area, and arriving again. The fixture's helpers steer by setting the stick frame by
 * frame, and waiting for a scene means running frames until it is the active one. A scene change
 * replaces the truck, the map and the entrance, so the tests fetch these again after each change
 * and copy beforehand the values they want to compare. Saved data, preferences and the transit
 * flag carry over between scenes, and the tests check them on both sides of a change.
 */
#include <cmath>
#include <functional>

#include "levelflow/CompletedScreen.h"
#include "levelflow/HintSim.h"
#include "levelflow/MapType.h"
#include "platform/content/Animator.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/Preferences.h"
#include "platform/ui/Button.h"
#include "services/SavedData.h"
#include "tests/world/WorldFixture.h"
#include "world/AreaSelection.h"
#include "world/LevelButtonGUI.h"
#include "world/LevelEntry.h"
#include "world/LevelMap.h"
#include "world/MapData.h"
#include "world/RoadNetwork.h"

namespace slidehaul_test {
namespace {

using levelflow::GameManager;
using levelflow::MAP_TYPE;
using platform::Vec3;
using world::CharacterControl;
using world::LevelMap;

constexpr float MAP_HALF = 100.0f;   // the maps' edges stand this far from their middle

// The shipped maps, played as a player would: the stick, the level buttons,
// the level itself, the way home.
class MapFlowTest : public WorldFixture {
protected:
    // The condition is tested before each frame and once more after the last, so one that already
    // holds costs no frame. It is called many times and may act as well as test, which DriveTo
    // relies on.
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / DT); ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    // Waits up to five seconds for the scene and so moves the game on; it is not a mere look at
    // the active scene.
    bool InScene(const std::string& name) { return RunUntil([&] { return platform::Engine::ActiveScene().name == name; }, 5); }
    // Steers straight at a point until the truck is within `stop` units of it.
    bool DriveTo(Vec3 goal, float stop, float seconds = 20) {
        // The steering sits inside the condition: each frame takes the truck's current place,
        // turns the stick toward the goal and reports whether it is near enough. Height is left
        // out of the distance. The truck is fetched every time, and while there is none the wait
        // simply goes on.
        bool ok = RunUntil([&] {
            CharacterControl* t = Truck();
            if (!t) return false;
            Vec3 d = goal - t->transform()->Position();
            d.y = 0;
            if (d.Length() < stop) return true;
            d = d.Normalized();
            Stick(d.x, d.z);
            return false;
        }, seconds);
        // The stick is let go on success and on timeout alike, but the truck may still roll on
        // afterwards.
        Stick(0, 0);
        return ok;
    }
    // Along the map's roads, junction by junction, as a player keeps to the road.
    bool DriveByRoad(Vec3 goal, float stop, float seconds = 40) {
        // The route's points are driven in turn. One within 0.01 of the goal uses the caller's
        // stop distance, the others count as reached at 3 units so the truck need not hit each
        // junction exactly. The time limit holds for each leg, not for the whole way.
        world::RoadNetwork* roads = world::RoadNetwork::Live();
        if (!roads || !Truck()) return false;
        Vec3 at = Truck()->transform()->Position();
        for (platform::Vec2 p : roads->Route({at.x, at.z}, {goal.x, goal.z})) {
            bool last = std::hypot(p.x - goal.x, p.y - goal.z) < 0.01f;
            if (!DriveTo({p.x, 0, p.y}, last ? stop : 3.0f, seconds)) return false;
        }
        return true;
    }
};

TEST_F(MapFlowTest, FromTheSuburbsStartToTheFirstLevelAndHomeAgain) {
    ASSERT_TRUE(app::Runtime::LoadFirstScene("2"));
    Frames(2);
    ASSERT_NE(LevelMap::itself, nullptr);
    platform::Transform* first = &platform::Engine::Find("LevelTargets/1")->transform;
    EXPECT_EQ(Truck()->target_transform, first);
    // A new player has only the first level's button; the second appears after that level is
    // completed.
    ASSERT_EQ(LevelMap::itself->level_buttons.size(), 1u);
    world::LevelButtonGUI* button = LevelMap::itself->level_buttons[0];
    EXPECT_FALSE(button->PoppedIn());

    ASSERT_TRUE(DriveByRoad(first->Position(), 6.0f));
    Seconds(2);   // coast to a stop
    ASSERT_TRUE(button->PoppedIn());
    // The truck comes back to the target's parking spot, wherever it stopped.
    platform::Transform* spot = first->Find("Parking");
    ASSERT_NE(spot, nullptr);
    // Place and yaw are copied now, because the click below leaves this scene and the spot's
    // transform goes with it.
    Vec3 parked = spot->Position();
    float yaw = spot->EulerAngles().y;

    button->play_button->Click();
    ASSERT_TRUE(InScene("Level_001"));
    EXPECT_EQ(platform::Preferences::GetInt("last_map_used", 0), 2);
    world::MapData saved = world::MapData::FromJson(Pebblin::SavedData::GetJSON("map_data", ""));
    ASSERT_EQ(saved.map_data.size(), 1u);
    EXPECT_EQ(saved.map_data[0].level_type, MAP_TYPE::SUBURBS);
    EXPECT_NEAR(saved.map_data[0].truck_x, parked.x, 0.01f);
    EXPECT_NEAR(saved.map_data[0].truck_z, parked.z, 0.01f);
    EXPECT_NEAR(saved.map_data[0].truck_rot_y, yaw, 0.01f);

    // The level is stepped by the same runtime call and frame time as the map, so the simulation
    // and the scene share one clock.
    sim = std::make_unique<levelflow::LevelSim>([](float dt) { app::Runtime::Step(dt); }, DT);
    std::string error;
    ASSERT_TRUE(sim->WaitUntilPlayable(error)) << error;
    levelflow::HintSim hints(*sim, [](float dt) { app::Runtime::Step(dt); }, DT);
    hints.PlayHints();
    hints.WaitForRewards();
    ASSERT_EQ(GameManager::itself->state, GameManager::STATE_COMPLETED);

    Find<levelflow::CompletedScreen>("CompleteScreen")->BackToMap();
    ASSERT_TRUE(InScene("Suburbs"));
    Frames(2);
    Vec3 back = Truck()->transform()->Position();
    // Compared with the saved place, with a wider margin than the save itself had, since the truck
    // has already stood on the ground for two frames.
    EXPECT_NEAR(back.x, saved.map_data[0].truck_x, 0.1f);
    EXPECT_NEAR(back.z, saved.map_data[0].truck_z, 0.1f);
    EXPECT_NEAR(Truck()->transform()->EulerAngles().y, yaw, 1.0f);
    ASSERT_EQ(LevelMap::itself->level_buttons.size(), 2u);
    EXPECT_EQ(LevelMap::itself->level_buttons[1]->level_number, 2);
    EXPECT_EQ(Truck()->target_transform, &platform::Engine::Find("LevelTargets/2")->transform);
    EXPECT_EQ(Truck()->state, CharacterControl::STATE_STOP);
}

TEST_F(MapFlowTest, ThroughTheEntranceToTheBeachArrivingInTransit) {
    ASSERT_TRUE(app::Runtime::LoadFirstScene("2"));
    Frames(2);
    world::LevelEntry* entry = world::LevelEntry::itself;
    ASSERT_NE(entry, nullptr);
    // By the roads to the entrance.
    ASSERT_TRUE(DriveByRoad(entry->leave_point->Position(), 2.0f));
    ASSERT_NE(entry->areaSelection, nullptr);
    EXPECT_TRUE(entry->areaSelection->game_object->ActiveInHierarchy()) << "the entrance opens the area panel";

    // Called directly instead of through a button of the panel that has just opened.
    entry->GoToOtherArea(MAP_TYPE::OCEAN);
    EXPECT_TRUE(GameManager::in_transit);
    EXPECT_EQ(Truck()->state, CharacterControl::STATE_TRANSIT);
    EXPECT_TRUE(Truck()->transit_moving_out);
    // The second request names another area on purpose: the arrival at the Beach and the single
    // enter_area event with "beach" show that it changed nothing.
    entry->GoToOtherArea(MAP_TYPE::FARM);   // already on its way: ignored
    ASSERT_TRUE(InScene("Beach"));
    EXPECT_EQ(Sent("enter_area"), 1);
    EXPECT_EQ(AnalyticsWrapper::sent.back().args, std::vector<std::string>{"beach"});
    EXPECT_FALSE(Pebblin::SavedData::HasKey("map_data")) << "travelling between areas saves no place";

    // This is the Beach's own truck. It starts in transit too, but with transit_moving_out false,
    // as it is now driving in.
    CharacterControl* t = Truck();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->state, CharacterControl::STATE_TRANSIT);
    EXPECT_FALSE(t->transit_moving_out);
    Frames(1);
    // The camera stays idle while the truck drives in, and follows it only once it has stopped at
    // the entry point.
    EXPECT_EQ(Camera()->state, world::CameraDamp::STATE_CAMERA_IDLE);
    world::LevelEntry* beach = world::LevelEntry::itself;
    ASSERT_NE(beach, nullptr);
    ASSERT_TRUE(RunUntil([&] { return t->state == CharacterControl::STATE_STOP; }, 3));
    EXPECT_FALSE(GameManager::in_transit);
    EXPECT_LT(Vec3::Distance(t->transform()->Position(), beach->entry_point->Position()), 0.15f);
    EXPECT_EQ(Camera()->state, world::CameraDamp::STATE_FOLLOW_CHARACTER);
    // Back under the stick's control: during the transit the truck's state was not the player's to
    // set.
    Stick(0, -1);
    Seconds(0.5f);
    EXPECT_EQ(t->state, CharacterControl::STATE_RUN);
}

TEST_F(MapFlowTest, EveryMapLoadsCleanAndKeepsTheTruckOnItsGround) {
    for (int index = 2; index <= 8; ++index) {
        // Emptied for each map, so the lines checked at the end belong to this map alone.
        log.clear();
        ASSERT_TRUE(app::Runtime::LoadFirstScene(std::to_string(index)));
        // The first error is read only when the check fails, as the message is not evaluated
        // otherwise; front() is therefore never called on an empty list.
        EXPECT_TRUE(app::Runtime::Content().Errors().empty()) << index << ": " << app::Runtime::Content().Errors().front();
        ASSERT_NE(LevelMap::itself, nullptr) << index;
        ASSERT_NE(TruckObj(), nullptr) << index;
        Frames(1);
        ASSERT_NE(world::LevelEntry::itself, nullptr) << index;
        // Full stick into the south-west corner for a while: the map's edge holds the truck.
        Stick(-1, -1);
        // Long enough to press against the edge for a good while, not just to touch it.
        Seconds(20);
        Stick(0, 0);
        Seconds(1);
        Vec3 p = Truck()->transform()->Position();
        // A truck that had slipped through the ground or over the edge would be falling and far
        // below this.
        EXPECT_GT(p.y, -0.2f) << index;
        EXPECT_GT(p.x, -MAP_HALF) << index;
        EXPECT_GT(p.z, -MAP_HALF) << index;
        // No content error and no complaint of the map's own parts.
        for (const std::string& line : log) {
            EXPECT_EQ(line.find(".json:"), std::string::npos) << index << ": " << line;
            // rfind with position 0 gives 0 only for a line that begins with "Level"; the word
            // further along in a line is allowed.
            EXPECT_NE(line.rfind("Level", 0), 0u) << index << ": " << line;
        }
    }
}

}  // namespace
}  // namespace slidehaul_test
