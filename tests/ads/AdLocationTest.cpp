// The location keyword table and its forced and soft classes.
#include <gtest/gtest.h>

#include <set>

#include "ads/AdLocation.h"

using Pebblin::AdLocation;

namespace {

// Keywords match whole and by case: "Start" is in neither class though "start" is forced, and
// "branch_end" is not forced though "branch_start_end" is. No row is both forced and soft.
TEST(AdLocation, KeywordClasses) {
    struct Case {
        const char* keyword;
        bool forced;
        bool soft;
    };
    const Case cases[] = {{"start", true, false},          {"between_scenes", true, false}, {"forced", true, false},
                          {"branch_start_end", true, false}, {"branch_end", false, false},  {"start_panel", false, true},
                          {"main_map_panel", false, true},   {"map_panel", false, true},    {"movie_theater", false, true},
                          {"reward_coins", false, false},    {"double_coins", false, false}, {"", false, false},
                          {"Start", false, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(AdLocation::IsLocationForced(c.keyword), c.forced) << c.keyword;
        EXPECT_EQ(AdLocation::IsLocationSoft(c.keyword), c.soft) << c.keyword;
    }
}

TEST(AdLocation, AllLocationsAreTheTableWithoutTheDebugConsole) {
    // A set folds repeats, so its size is the number of distinct keywords in the list.
    std::set<std::string> seen;
    for (const auto* k : AdLocation::all_locations) seen.insert(k->keyword);
    EXPECT_EQ(seen.size(), 26u) << "no keyword twice";
    EXPECT_FALSE(seen.contains("debug_console"));
    EXPECT_EQ(AdLocation::all_locations.front()->keyword, "start");
    EXPECT_EQ(AdLocation::all_locations.back()->keyword, "branch_start_end");
    // The constant's name and its text differ: KEYWORD_BRANCH_END holds "forced", so looking up
    // the text "branch_end" does not find it.
    EXPECT_EQ(AdLocation::KEYWORD_BRANCH_END.getKeyword(), "forced");
    // A forced or soft keyword must also be in the full list.
    for (const auto* k : AdLocation::forced_locations) EXPECT_TRUE(seen.contains(k->keyword));
    for (const auto* k : AdLocation::soft_locations) EXPECT_TRUE(seen.contains(k->keyword));
}

TEST(AdLocation, KeywordsCompareByTheirText) {
    // A keyword built at run time is a different object from the constant, so equality has to look
    // at the characters.
    Pebblin::AdLocationKeyword made("between_scenes");
    EXPECT_EQ(made, AdLocation::KEYWORD_BETWEEN_SCENES);
    EXPECT_FALSE(made == AdLocation::KEYWORD_START);
}

}  // namespace
