// The table of scenes read from the build order: the shipped layout that
// saved map indices rely on, reading errors, and how names are resolved.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "levelflow/BuildOrder.h"
#include "levelflow/GameManager.h"
#include "levelflow/MapType.h"
#include "platform/content/Resources.h"

using levelflow::BuildOrder;
using levelflow::MAP_TYPE;
using nlohmann::json;

namespace {

// The content root has to be set before Content() is asked for, so tests of the shipped order get
// it through here.
const BuildOrder& Shipped() {
    platform::Resources::SetRoot(SLIDEHAUL_CONTENT_DIR);
    return BuildOrder::Content();
}

TEST(BuildOrder, TheShippedMenusAndMapsKeepTheirIndices) {
    struct Case {
        int index;
        const char* name;
        int map;
        const char* area;
    };
    // A map of -1 means the scene has no map kind. StartMenu does have a kind, but IsMap is still
    // false for it: maps begin at index 2.
    const Case cases[] = {
        {0, "Intro", -1, ""},
        {1, "StartMenu", MAP_TYPE::STARTSCENE, ""},
        {2, "Suburbs", MAP_TYPE::SUBURBS, "suburbs"},
        {3, "Beach", MAP_TYPE::OCEAN, "beach"},
        {4, "Downtown", MAP_TYPE::TOWN, "downtown"},
        {5, "Farm", MAP_TYPE::FARM, "farm"},
        {6, "Western", MAP_TYPE::WESTERN, "western"},
        {7, "Winter", MAP_TYPE::WINTER, "winter"},
        {8, "BuildMap", MAP_TYPE::MAIN_MAP, "build"},
    };
    const BuildOrder& order = Shipped();
    for (const Case& c : cases) {
        const BuildOrder::Scene* scene = order.AtIndex(c.index);
        ASSERT_NE(scene, nullptr) << c.index;
        EXPECT_EQ(scene->name, c.name) << c.index;
        EXPECT_EQ(scene->map, c.map) << c.name;
        EXPECT_EQ(scene->area, c.area) << c.name;
        EXPECT_EQ(scene->level, 0) << c.name;
        EXPECT_TRUE(order.BeforeLevels(c.index)) << c.name;
        EXPECT_EQ(order.IsMap(c.index), c.index >= 2) << c.name;
        // Intro's -1 is no kind to search for, so the reverse lookup is skipped there.
        if (c.map >= 0) {
            EXPECT_EQ(order.IndexOfMap(c.map), c.index) << c.name;
        }
    }
    EXPECT_EQ(order.StartMenuIndex(), 1);
}

TEST(BuildOrder, EveryShippedLevelHasItsNumberAndName) {
    const BuildOrder& order = Shipped();
    int levels = 0, bonus = 0;
    for (const BuildOrder::Scene& scene : order.Scenes()) {
        // Bonus scenes carry a map kind but no level number, so they are counted here and then
        // dropped by the level check below.
        if (scene.map == MAP_TYPE::BONUS) {
            ++bonus;
            EXPECT_EQ(scene.level, 0) << scene.path;
            EXPECT_FALSE(order.BeforeLevels(scene.build_index)) << scene.path;
        }
        if (scene.level == 0) continue;
        ++levels;
        // The counter was raised just before this, so the scenes must list levels as 1, 2, 3 and
        // so on, with no gap, repeat or swap.
        EXPECT_EQ(scene.level, levels) << scene.path;
        EXPECT_EQ(scene.map, MAP_TYPE::LEVEL) << scene.path;
        EXPECT_EQ(scene.name, levelflow::GameManager::GetLevelFullName(scene.level));
        // Levels sit side by side in the build order: level 1 is at index 9, so level 71 is at 9 +
        // 71 - 1 = 79.
        EXPECT_EQ(scene.build_index, levelflow::GameManager::FIRST_LEVEL_SCENE_BUILD_INDEX + scene.level - 1) << scene.path;
        EXPECT_EQ(order.IndexOfLevel(scene.level), scene.build_index);
        EXPECT_EQ(order.LevelAt(scene.build_index), scene.level);
    }
    // These totals are fixed by hand and must change together with the shipped list.
    EXPECT_EQ(levels, 71);
    EXPECT_EQ(bonus, 4);
    EXPECT_EQ(order.IndexOfLevel(levels + 1), -1) << "no level after the last";
    EXPECT_EQ(order.IndexOfLevel(0), -1);
    const BuildOrder::Scene* reward = order.WithPath("Scenes/RewardScreen");
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->map, -1);
}

TEST(BuildOrder, ScenesAreFoundByIndexPathOrName) {
    const BuildOrder& order = Shipped();
    struct Case {
        const char* scene;
        const char* path;
    };
    // A scene given as digits is taken as a build index, otherwise as a path or a bare name.
    // Whatever matches nothing gives an empty path. The twenty-digit number is too large for a
    // 64-bit integer and must end the same way, not wrap round to some valid index.
    const Case cases[] = {
        {"", ""},
        {"9", "Scenes/Puzzle_levels/Level_001"},
        {"0", "Scenes/Intro"},
        {"999", ""},
        {"99999999999999999999", ""},
        {"Level_005", "Scenes/Puzzle_levels/Level_005"},
        {"Bonus_Level_01", "Scenes/Bonus_Levels/Bonus_Level_01"},
        {"Scenes/Farm", "Scenes/Farm"},
        {"Farm", "Scenes/Farm"},
        {"Scenes/NoSuchScene", ""},
        {"Level_999", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(order.Resolve(c.scene), c.path) << '"' << c.scene << '"';
}

TEST(BuildOrder, LevelsAreNumberedInOrderAndKindsApplyToTheirOwnFolder) {
    BuildOrder order;
    std::string error;
    // A kind key ending in a slash covers the scenes directly in that folder, and a key without
    // one names a single scene. Level numbers count only the scenes marked LEVEL: Levels/A at
    // index 1 is level 1, and Levels/C at index 3 is level 2, because Extra/Levels/B between them
    // does not count.
    const json doc = {{"scenes", {"Scenes/Menu", "Levels/A", "Extra/Levels/B", "Levels/C", "Levels/Deep/D", "Scenes/Map"}},
                      {"kinds", {{"Levels/", {{"map", "LEVEL"}}}, {"Scenes/Map", {{"map", "FARM"}, {"area", "farm"}}}}}};
    ASSERT_TRUE(order.Read(doc, &error)) << error;
    EXPECT_EQ(order.LevelAt(1), 1);
    EXPECT_EQ(order.LevelAt(2), 0) << "a folder of the same name elsewhere";
    EXPECT_EQ(order.LevelAt(3), 2);
    EXPECT_EQ(order.LevelAt(4), 0) << "a subfolder";
    EXPECT_EQ(order.IndexOfMap(MAP_TYPE::FARM), 5);
    EXPECT_EQ(order.AtIndex(5)->area, "farm");
    // The first level is at index 1, so 0 lies before the levels and 5 does not. A negative index
    // is no scene and must not pass merely for being small.
    EXPECT_TRUE(order.BeforeLevels(0));
    EXPECT_FALSE(order.BeforeLevels(5));
    EXPECT_FALSE(order.BeforeLevels(-1));
    EXPECT_EQ(order.AtIndex(6), nullptr);
}

TEST(BuildOrder, ABrokenDocumentIsRefusedWithItsReason) {
    struct Case {
        json doc;
        const char* reason;
    };
    // The last case gives an area but no map, which is reported as an unknown kind with an empty
    // name.
    const Case cases[] = {
        {json::array(), "expected {\"scenes\": [paths]}"},
        {{{"scenes", "Scenes/A"}}, "expected {\"scenes\": [paths]}"},
        {{{"scenes", {"Scenes/A"}}, {"kinds", {"Scenes/A"}}}, "\"kinds\" is not an object"},
        {{{"scenes", {"Scenes/A"}}, {"kinds", {{"Scenes/A", {{"map", "SEASIDE"}}}}}}, "kind of Scenes/A: no map kind \"SEASIDE\""},
        {{{"scenes", {"Scenes/A"}}, {"kinds", {{"Scenes/", {{"area", "a"}}}}}}, "kind of Scenes/: no map kind \"\""},
    };
    for (const Case& c : cases) {
        BuildOrder order;
        std::string error;
        EXPECT_FALSE(order.Read(c.doc, &error)) << c.doc.dump();
        EXPECT_EQ(error, c.reason);
        // The later cases have a valid scene list and fail only on their kinds, so this shows that
        // a refused document leaves no half-read scenes behind.
        EXPECT_TRUE(order.Scenes().empty()) << c.doc.dump();
    }
}

}  // namespace
