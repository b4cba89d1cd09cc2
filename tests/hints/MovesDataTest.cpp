/*
 * Checks the JSON form of a level's hint steps: text is parsed into parallel lists of positions
 * and directions, written out and parsed again, and malformed input is turned down with an error
 * message. An empty step list is valid, a missing one is not.
 */
#include <gtest/gtest.h>

#include "board/ScriptableMovesData.h"

using board::ScriptableMovesData;

TEST(ScriptableMovesData, ReadsStepsAndWritesTheSameForm) {
    std::string error;
    auto d = ScriptableMovesData::Parse(
        R"({"name":"Hints_Level_010","steps":[{"position":[3,1,7],"direction":[1,0]},{"position":[1.5,1,-3],"direction":[0,-1]}]})", error);
    ASSERT_TRUE(d) << error;
    EXPECT_EQ(d->name, "Hints_Level_010");
    ASSERT_EQ(d->StepCount(), 2);
    // Equality is exact here because 1.5 has an exact float form.
    EXPECT_EQ(d->objects_pos[1], platform::Vec3(1.5f, 1, -3));
    EXPECT_EQ(d->directions[1], platform::Vec2(0, -1));
    auto back = ScriptableMovesData::Parse(d->ToJson(), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->objects_pos, d->objects_pos);
    EXPECT_EQ(back->directions, d->directions);
    EXPECT_EQ(ScriptableMovesData::ResourcePathFor("Level_004"), "Level_Hints/Hints_Level_004");
    auto empty = ScriptableMovesData::Parse(R"({"steps":[]})", error);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->StepCount(), 0);
    EXPECT_TRUE(ScriptableMovesData::Parse(empty->ToJson(), error));
}

TEST(ScriptableMovesData, RefusesBrokenAssetsWhole) {
    const char* cases[] = {
        "", "[]", R"({"name":"x"})", R"({"steps":{}})",
        R"({"steps":[{"position":[1,1],"direction":[1,0]}]})",
        R"({"steps":[{"position":[1,1,1]}]})",
        R"({"steps":[{"position":[1,"a",1],"direction":[1,0]}]})",
        R"({"steps":[{"position":[1,1,1],"direction":[1,1]}]})",
        R"({"steps":[{"position":[1,1,1],"direction":[2,0]}]})",
        R"({"steps":[{"position":[1,1,1],"direction":[1,0]},5]})",
    };
    // The bad inputs include a diagonal direction, one of length two, and a valid step followed by
    // a 5. That last one must fail as a whole, not yield its first step.
    for (const char* c : cases) {
        std::string error;
        EXPECT_FALSE(ScriptableMovesData::Parse(c, error)) << c;
        EXPECT_FALSE(error.empty()) << c;
    }
}
