/*
 * Checks how star totals and play records decide which levels are open and which one "play next"
 * picks. The shipped area lists, a star total and the records go into LevelLocks::Build, which
 * returns areas holding a lock, stars and an unplayed mark per level; NextLevel then chooses from
 * that result. The total is passed separately from the records, so a case can set it without
 * matching the recorded stars.
 */
#include <gtest/gtest.h>

#include <set>

#include "levelflow/LevelListScriptableObject.h"
#include "levelflow/LevelLocks.h"
#include "levelflow/LevelsStarData.h"

namespace {

using levelflow::AreaLocks;
using levelflow::LevelListScriptableObject;
using levelflow::LevelLocks;
using levelflow::LevelsStarData;

// Makes records for levels first..last with equal stars. Records(1, 0) skips the loop and gives a
// present but empty list. The area is "SUBURBS" even for levels 13 and 14, and their stars are
// still found by level name.
LevelsStarData Records(int first, int last, int stars = 3) {
    LevelsStarData records;
    records.level_stars_data.emplace();
    for (int n = first; n <= last; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "Level_%03d", n);
        records.SetLevelData(name, stars, "SUBURBS");
    }
    return records;
}

// The open levels among 1..71, in order.
std::vector<int> OpenLevels(const std::vector<AreaLocks>& areas) {
    // Keeps list order, since the comparison with the expected vector is order sensitive.
    std::vector<int> open;
    for (const AreaLocks& area : areas)
        for (const auto& lock : area.levels)
            if (!lock.locked) open.push_back(lock.level_num);
    return open;
}

TEST(LevelLocks, ShippedAreasListEveryLevelOnceInOrder) {
    const auto& lists = LevelListScriptableObject::Shipped();
    ASSERT_EQ(lists.size(), 6u);
    // The -1 lets the first area's requirement of 0 pass the strict comparison.
    int expected = 1, last_requirement = -1;
    for (const auto& list : lists) {
        EXPECT_EQ(list.first_level, expected) << list.area_name;
        EXPECT_GE(list.last_level, list.first_level);
        EXPECT_GT(list.star_requirement, last_requirement) << "areas open in order of their requirement";
        last_requirement = list.star_requirement;
        // The next area must begin right after this one ends, which rules out gaps and overlaps:
        // an area ending at 12 is followed by one starting at 13. After the last area this holds
        // 72, hence the minus one below.
        expected = list.last_level + 1;
    }
    EXPECT_EQ(expected - 1, 71);
    EXPECT_EQ(lists[0].star_requirement, 0);
    EXPECT_EQ(lists[1].star_requirement, 20);
    EXPECT_EQ(lists[5].star_requirement, 100);
}

TEST(LevelLocks, OpenLevelsAndPlayNextAsStarsGrow) {
    struct Case {
        const char* what;
        int played_last;   // levels 1..played_last have records
        int total;
        std::vector<int> open;
        int next;
    };
    // A level opens when its area is open and it has been played, follows a played level or is the
    // area's first. With seven played and 20 stars, 1..7 are played, 8 follows 7, and 13 opens
    // because the farm needs 20. Play next prefers 13 over the unplayed 8; at 19 stars the farm is
    // shut and 8 is taken.
    const Case cases[] = {
        {"nothing played, no stars: only the first level", 0, 0, {1}, 1},
        {"five played: they and the sixth", 5, 0, {1, 2, 3, 4, 5, 6}, 6},
        {"19 stars: the farm stays shut", 7, 19, {1, 2, 3, 4, 5, 6, 7, 8}, 8},
        {"20 stars: the farm's first level opens too and play next takes it", 7, 20, {1, 2, 3, 4, 5, 6, 7, 8, 13}, 13},
        {"every suburbs level played at 20 stars: the farm's first", 12, 20, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, 13},
    };
    for (const Case& c : cases) {
        LevelsStarData records = c.played_last > 0 ? Records(1, c.played_last) : Records(1, 0);
        auto areas = LevelLocks::Build(LevelListScriptableObject::Shipped(), c.total, records);
        EXPECT_EQ(OpenLevels(areas), c.open) << c.what;
        EXPECT_EQ(LevelLocks::NextLevel(areas), c.next) << c.what;
    }
}

TEST(LevelLocks, PlayedLevelsOfAShutAreaStayLockedAndKeepNoStars) {
    // Area 1 starts at level 13, so levels[0] and levels[1] are the two recorded here. With 10
    // stars of the 20 needed, the shut area overrides the records.
    LevelsStarData records = Records(13, 14, 2);
    auto areas = LevelLocks::Build(LevelListScriptableObject::Shipped(), 10, records);
    ASSERT_FALSE(areas[1].open);
    EXPECT_TRUE(areas[1].levels[0].locked);
    EXPECT_EQ(areas[1].levels[0].stars, 0);
    // The same records are built again with exactly 20 stars, as reaching the requirement is
    // enough.
    areas = LevelLocks::Build(LevelListScriptableObject::Shipped(), 20, records);
    EXPECT_FALSE(areas[1].levels[1].locked);
    EXPECT_EQ(areas[1].levels[1].stars, 2) << "the record's stars once the area is open";
}

TEST(LevelLocks, PlayedLevelsShowTheirStars) {
    LevelsStarData records = Records(1, 0);
    records.SetLevelData("Level_001", 1, "SUBURBS");
    records.SetLevelData("Level_002", 3, "SUBURBS");
    // The total 4 is the sum of 1 and 3 stars. Level 3 has no record but follows a played level,
    // so it alone of those checked is marked as an unplayed opening.
    auto areas = LevelLocks::Build(LevelListScriptableObject::Shipped(), 4, records);
    EXPECT_EQ(areas[0].levels[0].stars, 1);
    EXPECT_EQ(areas[0].levels[1].stars, 3);
    EXPECT_FALSE(areas[0].levels[0].unplayed_opening);
    EXPECT_TRUE(areas[0].levels[2].unplayed_opening);
}

TEST(LevelLocks, TheTwoLockMessages) {
    // The arguments are the stars required, then the stars owned. Too few stars gives the star
    // message; once they are equal, as with 20 and 20 or 0 and 0, the previous level is what holds
    // the player back.
    EXPECT_EQ(LevelLocks::LockMessage(20, 19), "You need to collect 20 stars\nto unlock it.");
    EXPECT_EQ(LevelLocks::LockMessage(100, 0), "You need to collect 100 stars\nto unlock it.");
    EXPECT_EQ(LevelLocks::LockMessage(20, 20), "Play previous level\nto unlock it.");
    EXPECT_EQ(LevelLocks::LockMessage(0, 0), "Play previous level\nto unlock it.");
}

}  // namespace
