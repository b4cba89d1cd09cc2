/*
 * Fills a shelf of boards, relaunches the saved-data fixture and loads a second shelf, which can
 * know the boards only from what was saved. Load returns the number of entries it had to skip, and
 * Keep tells whether the board was taken. Damage is written straight into the stored JSON list.
 */
#include <gtest/gtest.h>

#include "services/SavedData.h"
#include "tests/services/SavedDataFixture.h"
#include "workshop/ShareCode.h"
#include "workshop/WorkshopBoard.h"
#include "workshop/WorkshopShelf.h"

namespace {

using workshop::WorkshopBoard;
using workshop::WorkshopShelf;

class WorkshopShelfTest : public slidehaul_test::SavedDataFixture {};

// Boards differ only by the box's cell, so equal arguments give equal boards.
board::LevelDesc BoardWithBoxAt(int col, int row) {
    WorkshopBoard b;
    EXPECT_EQ(b.Place(WorkshopBoard::ITEM_BOX, {col, row}), WorkshopBoard::OK);
    return b.Level();
}

TEST_F(WorkshopShelfTest, BoardsSurviveARestartNewestFirst) {
    Launch();
    WorkshopShelf shelf;
    EXPECT_EQ(shelf.Load(), 0);
    ASSERT_TRUE(shelf.Keep(BoardWithBoxAt(0, 0)));
    ASSERT_TRUE(shelf.Keep(BoardWithBoxAt(1, 0)));
    ASSERT_TRUE(shelf.Keep(BoardWithBoxAt(0, 0)));   // kept again: to the front, not twice
    Launch();
    WorkshopShelf again;
    EXPECT_EQ(again.Load(), 0);
    ASSERT_EQ(again.Boards().size(), 2u);
    EXPECT_EQ(again.Boards()[0].level.At(0, 0).object, 'A');
    EXPECT_EQ(again.Boards()[1].level.At(1, 0).object, 'A');
}

TEST_F(WorkshopShelfTest, ThirtyAtMostAndTheOthersKeptPastADamagedOne) {
    Launch();
    WorkshopShelf shelf;
    shelf.Load();
    // Adds 1 for each board taken: 6 rows by 5 columns make 30 different boards.
    int kept = 0;
    for (int row = 0; row < 6; ++row)
        for (int col = 0; col < 5; ++col) kept += shelf.Keep(BoardWithBoxAt(col, row));
    EXPECT_EQ(kept, 30);
    EXPECT_TRUE(shelf.Full());
    // Column 5 was not used above, so this board is new and is refused for lack of room.
    EXPECT_FALSE(shelf.Keep(BoardWithBoxAt(5, 5)));
    // One entry damaged on disk: skipped and reported, the others kept.
    nlohmann::json list = nlohmann::json::parse(Pebblin::SavedData::GetString(WorkshopShelf::BOARDS_KEY, "[]"));
    std::string code = list[3].get<std::string>();
    // Picks a letter that differs from the present one, so the code is sure to change.
    code[2] = code[2] == 'A' ? 'B' : 'A';
    list[3] = code;
    list[5] = 17;
    Pebblin::SavedData::SetString(WorkshopShelf::BOARDS_KEY, list.dump());
    Pebblin::SavedData::Save();
    Launch();
    WorkshopShelf again;
    // Entries 3 and 5 are lost, which leaves 30 - 2 = 28.
    EXPECT_EQ(again.Load(), 2);
    EXPECT_EQ(again.Boards().size(), 28u);
    EXPECT_TRUE(Logged("skipped 2 damaged board"));
    // Not a list at all: an empty shelf, still usable.
    Pebblin::SavedData::SetString(WorkshopShelf::BOARDS_KEY, "{oops");
    WorkshopShelf broken;
    EXPECT_EQ(broken.Load(), 1);
    EXPECT_TRUE(broken.Keep(BoardWithBoxAt(0, 0)));
}

}  // namespace
