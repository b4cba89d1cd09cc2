/*
 * Checks the area map: which level buttons exist, where the truck's arrow points, when buttons pop
 * in, and how the places of truck and camera are saved and restored. Saved state has to be written
 * first, through Records or Preferences, because the map uses it while BuildMap sets up the scene.
 * Tests then look at the map through Map() and move the truck to change what is within reach.
 * Calling BuildMap again in the same test keeps the saved data, which is how a return to the map
 * is played out.
 */
#include <cmath>

#include "levelflow/MapType.h"
#include "platform/content/Animator.h"
#include "platform/core/Camera.h"
#include "platform/ui/UiElement.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/Preferences.h"
#include "services/SavedData.h"
#include "tests/world/WorldFixture.h"
#include "world/LevelButtonGUI.h"
#include "world/LevelEntry.h"
#include "world/LevelMap.h"

namespace slidehaul_test {
namespace {

using levelflow::MAP_TYPE;
using world::LevelButtonGUI;
using world::LevelMap;

class LevelMapTest : public WorldFixture {
protected:
    // Targets 1..3 along z = 0, the truck 20 units south of the first.
    void BuildMap(int next_area = MAP_TYPE::FARM, std::vector<std::string> names = {"1", "2", "3"}, int map = MAP_TYPE::SUBURBS,
                  float truck_z = -20) {
        Json targets = Json::array(), refs = Json::array();
        for (size_t i = 0; i < names.size(); ++i) {
            // Targets stand 20 apart along x: the first at 0, the second at 20, the third at 40.
            // Later checks on positions count on this.
            Json t = Obj(names[i], {20.0 * i, 0, 0}, Json::array());
            // Targets start hidden, so one found active was switched on by the map.
            t["active"] = false;
            targets.push_back(t);
            refs.push_back("Targets/" + names[i]);
        }
        Json konfeti = Obj("Konfeti", {0, 0, 0}, Json::array());
        Json controller = Obj("LevelMap", {0, 0, 0},
                              {{{"type", "LevelMap"}, {"truck_transform", "Truck"}, {"cam_transform", "CameraRig"}, {"house_konfeti", "Konfeti"},
                                {"level_targets", refs}, {"level_button_canvas_cont", "Buttons"},
                                {"level_button_template", "Templates/World/LevelButton"}, {"next_area", next_area}}});
        Build({Ground(), TruckObj(0, truck_z), CameraRig(0, truck_z), Manager(map), Entrance(), Obj("Targets", {0, 0, 0}, Json::array(), targets),
               konfeti, Obj("Buttons", {0, 0, 0}, {{{"type", "Canvas"}}}), controller});
    }
    // Writes one record per entry, with stars[i] belonging to level i + 1: {3, 2} means level 1
    // has three stars, level 2 has two and level 3 has no record. Call it before BuildMap.
    static void Records(const std::vector<int>& stars) {
        std::string text = "{\"level_stars_data\":[";
        for (size_t i = 0; i < stars.size(); ++i)
            text += std::string(i ? "," : "") + "{\"level_name\":\"" + levelflow::GameManager::GetLevelFullName(static_cast<int>(i) + 1) +
                    "\",\"stars_collected\":" + std::to_string(stars[i]) + ",\"area_name\":\"SUBURBS\"}";
        Pebblin::SavedData::SetJSON("levels_stars_data_key", text + "]}");
    }
    // Read through the static each time, so that after another BuildMap a test gets the new map
    // and not a pointer kept from the old one.
    static LevelMap* Map() { return LevelMap::itself; }
    // The true lets Find return inactive objects too; without it a target that is still hidden
    // would not be found.
    static platform::Transform* Target(const std::string& name) { return &platform::Engine::Find("Targets/" + name, true)->transform; }
};

TEST_F(LevelMapTest, WithNothingCompletedOneButtonShowsAndTheArrowPointsAtIt) {
    BuildMap();
    ASSERT_NE(Map(), nullptr);
    ASSERT_EQ(Map()->level_buttons.size(), 1u);
    EXPECT_EQ(Map()->level_buttons[0]->level_number, 1);
    EXPECT_EQ(Truck()->target_transform, Target("1"));
    EXPECT_TRUE(Target("1")->game_object->ActiveSelf());
    EXPECT_FALSE(Target("2")->game_object->ActiveSelf());
    EXPECT_FALSE(platform::Engine::Find("Konfeti", true)->ActiveSelf());
    EXPECT_EQ(Camera()->level_buttons_GUIs.size(), 1u);
}

TEST_F(LevelMapTest, CompletedLevelsGetButtonsUpToTheNextAndConfettiOnTheLast) {
    Records({3, 2});
    BuildMap();
    // Two completed levels plus the next one to play make three buttons.
    ASSERT_EQ(Map()->level_buttons.size(), 3u);
    EXPECT_EQ(Map()->level_buttons[1]->stars_collected, 2);
    EXPECT_EQ(Truck()->target_transform, Target("3"));
    auto* konfeti = platform::Engine::Find("Konfeti", true);
    EXPECT_TRUE(konfeti->ActiveSelf());
    // The confetti stands at x = 20, the place of target 2, which is the last completed level.
    EXPECT_NEAR(konfeti->transform.Position().x, 20.0f, 1e-4f);
}

TEST_F(LevelMapTest, WhenAllAreCompletedTheArrowGoalDependsOnTheStarsOfTheNextArea) {
    struct Case {
        std::vector<int> stars;
        int total_stars;
        int next_area;
        const char* goal;   // a target name, or "exit"
    };
    // A level short of three stars is the goal first, as level 2 is in {3, 1, 3}. With full stars
    // the total decides: for FARM 19 still leaves the arrow on the last target, while 20 sends it
    // to the exit.
    const Case cases[] = {
        {{3, 1, 3}, 0, MAP_TYPE::FARM, "2"},
        {{3, 3, 3}, 19, MAP_TYPE::FARM, "3"},
        {{3, 3, 3}, 20, MAP_TYPE::FARM, "exit"},
        {{3, 1, 3}, 39, MAP_TYPE::OCEAN, "2"},
        {{3, 3, 3}, 500, -1, "3"},   // the last area has no next one
    };
    for (const Case& c : cases) {
        Records(c.stars);
        platform::Preferences::SetInt("total_stars", c.total_stars);
        BuildMap(c.next_area);
        // Looked up after BuildMap, since both the leave point and the targets belong to the scene
        // just built.
        platform::Transform* want = std::string(c.goal) == "exit" ? world::LevelEntry::itself->leave_point : Target(c.goal);
        EXPECT_EQ(Truck()->target_transform, want) << "stars " << c.total_stars << " next " << c.next_area;
    }
}

TEST_F(LevelMapTest, ATargetNotNamedByANumberIsSkippedAndLogged) {
    BuildMap(MAP_TYPE::FARM, {"Bonus", "1", "2"});
    ASSERT_EQ(Map()->level_buttons.size(), 1u);
    // Bonus comes first in the list, yet the first button is level 1: the number is taken from the
    // target's name and not from its index.
    EXPECT_EQ(Map()->level_buttons[0]->level_number, 1);
    EXPECT_EQ(Count("LevelMap: level target Targets/Bonus is not named by a level number; skipped"), 1);
}

TEST_F(LevelMapTest, ACurrentLevelAboveThirteenIsResetToOne) {
    // 13 is the highest value that is kept; 14 is the first to be reset.
    for (int stored : {13, 14, 40}) {
        platform::Preferences::SetInt("current_level", stored);
        BuildMap();
        EXPECT_EQ(platform::Preferences::GetInt("current_level", 0), stored > 13 ? 1 : stored);
    }
}

TEST_F(LevelMapTest, ButtonsPopInWithinReachAndCompletedOnesAfterTheTruckWasAway) {
    Records({3});
    BuildMap();
    LevelButtonGUI* done = Map()->level_buttons[0];
    LevelButtonGUI* next = Map()->level_buttons[1];
    // The truck starts 20 units from level 1: too far for both.
    Frames(3);
    EXPECT_FALSE(done->PoppedIn());
    EXPECT_TRUE(done->out_of_reach);
    // A kinematic body is not moved by forces or gravity, so the truck stays where the test puts
    // it.
    Truck()->body->is_kinematic = true;
    // Now 6 units from level 1. The completed button may pop in because it has already been out of
    // reach during the frames above.
    Truck()->transform()->SetPosition({0, 0.05f, -6});
    Frames(3);
    EXPECT_TRUE(done->PoppedIn());
    EXPECT_TRUE(done->body->ActiveSelf());
    EXPECT_EQ(Sent("reached_first_level"), 1);
    // Level 1 is now about 20.9 units away and level 2 is 6 away, so the two buttons change
    // places.
    Truck()->transform()->SetPosition({20, 0.05f, -6});
    Frames(3);
    EXPECT_FALSE(done->PoppedIn());
    EXPECT_TRUE(next->PoppedIn());
    EXPECT_EQ(Sent("reached_second_level"), 1);

    // Fresh from a level, standing beside a completed one: it waits.
    BuildMap(MAP_TYPE::FARM, {"1", "2", "3"}, MAP_TYPE::SUBURBS, -6);
    Frames(3);
    // The distance is again 6, as when the button popped in above, but this time the truck was not
    // out of reach first.
    EXPECT_FALSE(Map()->level_buttons[0]->PoppedIn());
}

TEST_F(LevelMapTest, ButtonsFollowTheirTargetOnScreenAfterTheRigMoved) {
    BuildMap();
    LevelButtonGUI* b = Map()->level_buttons[0];
    Frames(2);
    auto* element = b->game_object->GetComponent<platform::UiElement>();
    platform::Vec2 before = element->offset;
    Stick(0, 1);
    Seconds(0.5f);
    Stick(0, 0);
    Frames(1);
    // The button is held over a point 3 units above its target, so the expected place is projected
    // from there.
    platform::Vec3 screen = platform::Camera::Main()->WorldToScreenPoint(Target("1")->Position() + platform::Vec3{0, 3, 0});
    platform::ScreenRect r = element->Rect();
    EXPECT_NEAR(r.Center().x, screen.x, 1.0f);
    EXPECT_NEAR(r.Center().y, screen.y, 1.0f);
    // Without this check, a button that stayed still while the view hardly moved could pass the
    // two above.
    EXPECT_NE(element->offset.y, before.y);
}

TEST_F(LevelMapTest, SavedPlacesComeBackWithTheSceneHeights) {
    BuildMap();
    Truck()->body->is_kinematic = true;
    // These coordinates are exact in binary, so the stored values can be compared with ==. The
    // angle goes through a rotation and back, hence the tolerance there.
    Truck()->transform()->SetPosition({12.5f, 0.05f, -3.25f});
    Truck()->transform()->SetEulerAngles({0, 90.5f, 0});
    // This puts the rig 14.5 behind the truck, not the usual 13, so the later check can tell the
    // followed place, -16.25, from the saved -17.75.
    Camera()->transform()->SetPosition({12.5f, 18, -17.75f});
    Map()->SaveMapData();
    std::string first = Pebblin::SavedData::GetJSON("map_data", "");
    world::MapData stored = world::MapData::FromJson(first);
    ASSERT_EQ(stored.map_data.size(), 1u);
    EXPECT_EQ(first, stored.ToJson());
    EXPECT_EQ(stored.map_data[0].level_type, 2);
    EXPECT_EQ(stored.map_data[0].truck_x, 12.5f);
    EXPECT_EQ(stored.map_data[0].cam_z, -17.75f);
    EXPECT_NEAR(stored.map_data[0].truck_rot_y, 90.5f, 1e-3f);

    // This build asks for the truck at z = -20, so finding it at -3.25 shows that the saved place
    // won.
    BuildMap();
    platform::Vec3 t = Truck()->transform()->Position();
    EXPECT_NEAR(t.x, 12.5f, 0.05f);
    EXPECT_NEAR(t.z, -3.25f, 0.05f);
    EXPECT_NEAR(t.y, 0.05f, 0.05f);
    EXPECT_NEAR(Truck()->transform()->EulerAngles().y, 90.5f, 0.1f);
    // The rig was put back too, and then follows the restored truck at its offset.
    EXPECT_NEAR(Camera()->transform()->Position().z, -3.25f - 13, 0.1f);
    EXPECT_EQ(world::MapData::instance, &Map()->map);

    // Another area keeps its own entry; the suburbs' one is unchanged.
    BuildMap(MAP_TYPE::OCEAN, {"1"}, MAP_TYPE::FARM);
    Map()->SaveMapData();
    std::string text = Pebblin::SavedData::GetJSON("map_data", "");
    // Dropping the last two characters of the first text removes the closing "]}", and the new
    // entry must follow right there. Position 0 means the suburbs' entry is still the unchanged
    // start of the text.
    EXPECT_EQ(text.find(first.substr(0, first.size() - 2) + ",{\"level_type\":3,"), 0u) << text;

    // In transit the stored place is not used: the truck drives in at the entrance.
    levelflow::GameManager::in_transit = true;
    BuildMap();
    EXPECT_NEAR(Truck()->transform()->Position().z, 50.0f, 0.5f);
}

TEST_F(LevelMapTest, ABrokenMapDataStartsEmpty) {
    Pebblin::SavedData::SetJSON("map_data", "{\"map_data\":[{\"level_type\":2,");
    BuildMap();
    EXPECT_TRUE(Map()->map.map_data.empty());
    // With nothing restored, the truck keeps the z = -20 the scene gave it.
    EXPECT_NEAR(Truck()->transform()->Position().z, -20.0f, 0.05f);
    platform::Engine::Reset();
    // The instance points into the LevelMap component, so it has to be cleared when the scene goes
    // or it would dangle.
    EXPECT_EQ(world::MapData::instance, nullptr);
}

}  // namespace
}  // namespace slidehaul_test
