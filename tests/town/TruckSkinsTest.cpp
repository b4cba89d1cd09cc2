// The saved truck list: its exact form, and stored lists that do not match
// the showroom.
#include <climits>

#include <gtest/gtest.h>

#include "town/TruckSkins.h"

namespace {

using town::TruckData;
using town::TruckSkins;

// One entry of each kind: owned from the start, a gift tied to area 3, and a truck for sale at
// 250.
const std::vector<TruckData> SHOWROOM = {{0, false, 0, true}, {3, true, 0, false}, {0, false, 250, false}};

TEST(TruckSkinsTest, SavedFormIsExactlyTheGarageRecord) {
    // The text is compared character for character, since lists already saved have to stay
    // readable; renaming or reordering a field shows up here. Parsing it again must give equal
    // entries.
    EXPECT_EQ(TruckSkins(SHOWROOM).ToJson(),
              R"({"trucks":[{"map_constraint":0,"unlocked_with_map":false,"truck_cost":0,"is_unlocked":true},)"
              R"({"map_constraint":3,"unlocked_with_map":true,"truck_cost":0,"is_unlocked":false},)"
              R"({"map_constraint":0,"unlocked_with_map":false,"truck_cost":250,"is_unlocked":false}]})");
    auto back = TruckSkins::Parse(TruckSkins(SHOWROOM).ToJson());
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, SHOWROOM);
}

// Parse gives an empty result for empty text, broken JSON, the wrong outer type and a missing or
// wrongly typed list.
TEST(TruckSkinsTest, UnusableStoredListsAreNoData) {
    for (const char* text : {"", "{", "[]", R"({"trucks":5})", R"({"other":[]})"}) EXPECT_FALSE(TruckSkins::Parse(text)) << text;
}

TEST(TruckSkinsTest, StoredListsOfAnotherLengthMergeByPosition) {
    std::vector<TruckData> owned_second = {{0, false, 0, true}, {3, true, 0, true}};
    // Entries carry no names, so position alone decides which truck a stored entry belongs to. The
    // result takes the showroom's length.
    TruckSkins shorter = TruckSkins::Merge(SHOWROOM, owned_second);
    ASSERT_EQ(shorter.trucks.size(), 3u);
    EXPECT_TRUE(shorter.trucks[1].is_unlocked);    // stored entry kept
    EXPECT_EQ(shorter.trucks[2], SHOWROOM[2]);     // new truck appended
    std::vector<TruckData> longer = SHOWROOM;
    longer[2].SetUnlocked();
    // The fourth entry has no truck in the showroom and is dropped, while the unlock at index 2
    // survives.
    longer.push_back({0, false, 900, true});
    TruckSkins cut = TruckSkins::Merge(SHOWROOM, longer);
    ASSERT_EQ(cut.trucks.size(), 3u);
    EXPECT_TRUE(cut.trucks[2].is_unlocked);
}

// A stored list is the player's own file: it can say what is owned, not
// what a truck costs or which area gives it.
TEST(TruckSkinsTest, StoredPricesAndAreasAreNotTrusted) {
    const std::vector<TruckData> stored = {{0, false, INT_MIN, false}, {0, false, 10, false}, {0, true, -250, false}};
    TruckSkins merged = TruckSkins::Merge(SHOWROOM, stored);
    EXPECT_EQ(merged.trucks, SHOWROOM) << "owned as stored, everything else from the showroom";
}

}  // namespace
