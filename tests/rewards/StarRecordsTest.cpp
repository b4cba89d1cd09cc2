/*
 * Checks the star records as plain data, with no runtime or level loaded. Records go in through
 * SetLevelData or FromJson and come out through ToJson, a lookup by level name or a sum by area.
 * SetLevelData only appends, so a level can have several records, and the lookup returns the
 * first. Reading is tolerant: unusable text gives no records, and a bad record is dropped without
 * losing its neighbours.
 */
#include <gtest/gtest.h>

#include "levelflow/LevelsStarData.h"
#include "levelflow/MapType.h"
#include "platform/core/Log.h"

using levelflow::LevelsStarData;
using levelflow::MAP_TYPE;

TEST(LevelsStarData, WritesTheRecordsCompactlyInCreationOrderWithMembersInOrder) {
    LevelsStarData d;
    EXPECT_EQ(d.ToJson(), R"({"level_stars_data":[]})");
    d.SetLevelData("Level_002", 2, "SUBURBS");
    d.SetLevelData("Level_001", 3, "FARM");
    EXPECT_EQ(d.ToJson(),
              R"({"level_stars_data":[{"level_name":"Level_002","stars_collected":2,"area_name":"SUBURBS"},)"
              R"({"level_name":"Level_001","stars_collected":3,"area_name":"FARM"}]})");
    LevelsStarData back = LevelsStarData::FromJson(d.ToJson());
    ASSERT_TRUE(back.level_stars_data);
    ASSERT_EQ(back.level_stars_data->size(), 2u);
    // Writing, reading and writing again must give the same text, so saving repeatedly does not
    // change the records.
    EXPECT_EQ(back.ToJson(), d.ToJson());
}

TEST(LevelsStarData, LooksUpAppendsAndSumsByArea) {
    LevelsStarData d;
    EXPECT_EQ(d.GetLevelDataByName("Level_001"), nullptr) << "no list yet";
    d.SetLevelData("Level_001", 3, "SUBURBS");
    d.SetLevelData("Level_002", 1, "SUBURBS");
    d.SetLevelData("Bonus_01", 2, "FARM");
    d.SetLevelData("Level_001", 0, "SUBURBS");  // appended, never replacing
    ASSERT_NE(d.GetLevelDataByName("Level_001"), nullptr);
    EXPECT_EQ(d.GetLevelDataByName("Level_001")->stars_collected, 3) << "the first record wins";
    // Adds up the area's records: 3 + 1, and 0 from the appended one.
    EXPECT_EQ(d.ReturnAreaStarsCollected(MAP_TYPE::SUBURBS), 4);
    EXPECT_EQ(d.ReturnAreaStarsCollected(MAP_TYPE::FARM), 2);
    EXPECT_EQ(d.ReturnAreaStarsCollected(MAP_TYPE::WINTER), 0);
}

TEST(LevelsStarData, BadTextReadsAsNoRecordsAndBadRecordsAreSkipped) {
    platform::Log::SetEcho(false);
    struct Case {
        const char* text;
        size_t records;
    };
    // In the last text two of five entries survive; a name that is not text, an entry that is no
    // object and a missing name are each dropped.
    const Case cases[] = {
        {"", 0},
        {"not json", 0},
        {"[1,2]", 0},
        {R"({"other":1})", 0},
        {R"({"level_stars_data":"x"})", 0},
        {R"({"level_stars_data":[{"level_name":"Level_001","stars_collected":2,"area_name":"SUBURBS"},)"
         R"({"level_name":7},"junk",{"stars_collected":1},)"
         R"({"level_name":"Level_003","stars_collected":1}]})",
         2},
    };
    for (const Case& c : cases) {
        LevelsStarData d = LevelsStarData::FromJson(c.text);
        // A missing list and an empty one both count as no records.
        size_t n = d.level_stars_data ? d.level_stars_data->size() : 0;
        EXPECT_EQ(n, c.records) << c.text;
    }
    // Picks the last case by position, so a case inserted before it shifts this index.
    LevelsStarData kept = LevelsStarData::FromJson(cases[5].text);
    EXPECT_EQ(kept.GetLevelDataByName("Level_003")->area_name, "") << "a record without area keeps its stars";
}
