/*
 * Checks the text form of the saved map places in both directions. SetPositions fills a Map,
 * ToJson writes the list as compact text, and FromJson reads it back, giving an empty list when
 * the text as a whole is unusable. The exact strings matter, because member order and number
 * format are part of what is compared.
 */
#include "world/MapData.h"

#include <gtest/gtest.h>

namespace {

using world::Map;
using world::MapData;

TEST(MapData, WritesTheCompactFormWithMembersInOrder) {
    MapData data;
    Map m;
    m.level_type = 2;
    // The camera comes first, then the truck, then its rotation. The heights 7 and 0.4 do not
    // appear in the text.
    m.SetPositions({12.5f, 7, -17.75f}, {12.5f, 0.4f, -3.25f}, 90.5f);
    data.map_data.push_back(m);
    EXPECT_EQ(data.ToJson(), R"({"map_data":[{"level_type":2,"truck_x":12.5,"truck_z":-3.25,"truck_rot_y":90.5,"cam_x":12.5,"cam_z":-17.75}]})");
}

TEST(MapData, WholeNumbersKeepAFractionAndFloatsTheirShortestText) {
    MapData data;
    Map m;
    m.level_type = 9;
    m.SetPositions({0, 0, 0.1f}, {-30, 0, 1.0f / 3.0f}, 0);
    data.map_data.push_back(m);
    // 1.0f / 3.0f becomes 0.33333334, enough digits to read the same float back, and -30 gets a
    // ".0".
    EXPECT_EQ(data.ToJson(), R"({"map_data":[{"level_type":9,"truck_x":-30.0,"truck_z":0.33333334,"truck_rot_y":0.0,"cam_x":0.0,"cam_z":0.1}]})");
    EXPECT_EQ(MapData().ToJson(), R"({"map_data":[]})");
}

TEST(MapData, ReadsBackWhatItWrote) {
    std::string text = R"({"map_data":[{"level_type":2,"truck_x":12.5,"truck_z":-3.25,"truck_rot_y":90.5,"cam_x":12.5,"cam_z":-17.75},)"
                       R"({"level_type":3,"truck_x":1.0,"truck_z":2.0,"truck_rot_y":3.0,"cam_x":4.0,"cam_z":5.0}]})";
    MapData data = MapData::FromJson(text);
    ASSERT_EQ(data.map_data.size(), 2u);
    EXPECT_EQ(data.ToJson(), text);
    Map* farm = data.ReturnLevelByType(3);
    ASSERT_NE(farm, nullptr);
    EXPECT_EQ(farm->ReturnTruckPosition().x, 1.0f);
    EXPECT_EQ(farm->ReturnCameraPosition().z, 5.0f);
    // A type without an entry gives null, so callers must check.
    EXPECT_EQ(data.ReturnLevelByType(5), nullptr);
}

TEST(MapData, ABrokenValueStartsEmptyAndBadEntriesAreSkipped) {
    struct Case {
        const char* text;
        size_t entries;
    };
    // Damage to the outer structure loses everything, but a bad entry costs just itself: the last
    // row keeps its full entry and drops the null.
    const Case cases[] = {
        {"", 0},
        {"not json", 0},
        {"{\"map_data\":", 0},
        {"[1,2]", 0},
        {"{\"map_data\":{}}", 0},
        {"{\"map_data\":[1,{\"level_type\":\"2\"},{\"level_type\":2,\"truck_x\":1}]}", 0},
        {"{\"map_data\":[{\"level_type\":2,\"truck_x\":1,\"truck_z\":2,\"truck_rot_y\":3,\"cam_x\":4,\"cam_z\":5},null]}", 1},
    };
    for (const Case& c : cases) EXPECT_EQ(MapData::FromJson(c.text).map_data.size(), c.entries) << c.text;
}

}  // namespace
