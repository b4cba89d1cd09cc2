/*
 * Edits boards through WorkshopBoard and checks which changes its placing rules accept. Place,
 * Move, Tap and Remove each return a result, and a refused change leaves the board, its revision
 * and the undo steps alone. Undo takes back accepted changes one at a time, Clear included. Load
 * holds a parsed level to the same platform rule before replacing the board.
 */
#include <gtest/gtest.h>

#include "board/LevelText.h"
#include "workshop/WorkshopBoard.h"

namespace {

using workshop::WorkshopBoard;
using board::GridPos;

// The fresh board: 6 by 6 floor, the platform down the right edge in rows 1 to 4.
TEST(WorkshopBoard, RulesOfPlacing) {
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, GridPos>> before;   // placed first, each accepted
        const char* item;
        GridPos cell;
        WorkshopBoard::Result result;
    };
    // Cells are {x, y} from the top left, and a crate is two cells long: lying at {2, 2} it also
    // covers {3, 2}. The platform must have room for all pieces together. Its four tiles are
    // filled by two horses of two tiles each, so a box no longer fits, and a hole at {5, 2} would
    // leave three tiles for four.
    const Case cases[] = {
        {"a box on floor", {}, "box", {0, 0}, WorkshopBoard::OK},
        {"off the board", {}, "box", {6, 0}, WorkshopBoard::OUTSIDE},
        {"a lying crate hanging over the edge", {}, "crate_lying", {5, 0}, WorkshopBoard::OUTSIDE},
        {"a standing crate hanging over the bottom", {}, "crate_standing", {0, 5}, WorkshopBoard::OUTSIDE},
        {"on another piece", {{"box", {2, 2}}}, "sheep", {2, 2}, WorkshopBoard::OVERLAP},
        {"half on another piece", {{"box", {3, 2}}}, "crate_lying", {2, 2}, WorkshopBoard::OVERLAP},
        {"on a hole", {{"hole", {1, 1}}}, "box", {1, 1}, WorkshopBoard::ON_HOLE},
        {"a hole under a piece", {{"box", {1, 1}}}, "hole", {1, 1}, WorkshopBoard::OVERLAP},
        // The platform is one tile wide: nothing lying across fits on it.
        {"a cow the platform cannot take", {}, "cow", {0, 0}, WorkshopBoard::NO_ROOM_ON_PLATFORM},
        {"a cow once the platform is two wide", {{"platform", {4, 1}}, {"platform", {4, 2}}}, "cow", {0, 0}, WorkshopBoard::OK},
        {"a horse stands on the platform", {}, "horse", {0, 0}, WorkshopBoard::OK},
        {"more pieces than the platform has room for", {{"horse", {0, 0}}, {"horse", {1, 0}}}, "box", {2, 0}, WorkshopBoard::NO_ROOM_ON_PLATFORM},
        {"a platform tile taken away from under the room", {{"horse", {0, 0}}, {"horse", {1, 0}}}, "hole", {5, 2}, WorkshopBoard::NO_ROOM_ON_PLATFORM},
        {"a wall on floor", {}, "wall", {2, 2}, WorkshopBoard::OK},
        {"a wall on the platform", {}, "wall", {5, 2}, WorkshopBoard::NOT_FLOOR},
        {"a second wall makes a corner", {{"wall", {2, 2}}}, "wall", {2, 2}, WorkshopBoard::OK},
        {"a third wall", {{"wall", {2, 2}}, {"wall", {2, 2}}}, "wall", {2, 2}, WorkshopBoard::OVERLAP},
        {"a flowerpot between two cells", {}, "flowerpot", {0, 0}, WorkshopBoard::OK},
        {"a flowerpot with nowhere to stand", {{"hole", {1, 0}}, {"hole", {0, 1}}}, "flowerpot", {0, 0}, WorkshopBoard::OVERLAP},
    };
    for (const Case& c : cases) {
        WorkshopBoard b;
        // Stops the test if a preparing step is refused, because the result under test would then
        // be about another board.
        for (auto [item, cell] : c.before) ASSERT_EQ(b.Place(WorkshopBoard::ItemOfName(item), cell), WorkshopBoard::OK) << c.what << ": " << item;
        const std::string before = board::LevelText::Format(b.Level());
        // Taken before the change under test. A refusal has to leave the number alone as well as
        // the contents, or an unchanged board would look edited.
        const uint64_t revision = b.Revision();
        const auto r = b.Place(WorkshopBoard::ItemOfName(c.item), c.cell);
        EXPECT_EQ(r, c.result) << c.what << ": " << WorkshopBoard::NameOfResult(r);
        if (r != WorkshopBoard::OK) {
            EXPECT_EQ(board::LevelText::Format(b.Level()), before) << c.what << ": a refused change leaves the board";
            EXPECT_EQ(b.Revision(), revision) << c.what;
        }
    }
}

TEST(WorkshopBoard, MoveTurnRemoveAndUndo) {
    WorkshopBoard b;
    // Widens the platform to two tiles in row 1; without it the lying crate on the next line would
    // find no room.
    ASSERT_EQ(b.Place(WorkshopBoard::ITEM_PLATFORM, {4, 1}), WorkshopBoard::OK);
    ASSERT_EQ(b.Place(WorkshopBoard::ITEM_CRATE_LYING, {0, 0}), WorkshopBoard::OK);
    ASSERT_EQ(b.Place(WorkshopBoard::ITEM_BOX, {3, 3}), WorkshopBoard::OK);
    // Dragging by its second cell moves the crate so that cell follows.
    EXPECT_EQ(b.Move({1, 0}, {2, 2}), WorkshopBoard::OK);
    // The crate lay on {0, 0} and {1, 0} and was held by the second cell. Moving that to {2, 2}
    // puts the first on {1, 2}, so both cells carry the same letter.
    EXPECT_EQ(b.PieceAt({1, 2})->kind, "crate");
    EXPECT_EQ(b.PieceAt({2, 2})->letter, b.PieceAt({1, 2})->letter);
    EXPECT_EQ(b.PieceAt({0, 0}), nullptr);
    // Held by its second cell again, the crate would cover {3, 3} and {4, 3}, and the box is on
    // {3, 3}.
    EXPECT_EQ(b.Move({2, 2}, {4, 3}), WorkshopBoard::OVERLAP);   // onto the box
    // Tapping turns it standing; the box does not turn.
    EXPECT_EQ(b.Tap({1, 2}), WorkshopBoard::OK);
    // Turning keeps the first cell in place: from {1, 2} and {2, 2} to {1, 2} and {1, 3}.
    EXPECT_EQ(WorkshopBoard::ItemOfObject(*b.PieceAt({1, 3})), WorkshopBoard::ITEM_CRATE_STANDING);
    EXPECT_EQ(b.Tap({3, 3}), WorkshopBoard::CANNOT_TURN);
    // A standing crate at the bottom edge cannot turn to lie over the side.
    EXPECT_EQ(b.Move({1, 2}, {5, 4}), WorkshopBoard::OK);
    EXPECT_EQ(b.Tap({5, 4}), WorkshopBoard::OUTSIDE);
    EXPECT_EQ(b.Remove({3, 3}), WorkshopBoard::OK);
    EXPECT_EQ(b.Level().objects.size(), 1u);
    EXPECT_EQ(b.Remove({3, 3}), WorkshopBoard::NOTHING_THERE);
    // Undo walks back through every change.
    EXPECT_TRUE(b.Undo());
    // A single Undo brings the box back, so the refused Remove just before it recorded no step.
    EXPECT_EQ(b.Level().objects.size(), 2u);
    // Runs until Undo returns false, which takes back the platform tile along with the pieces.
    while (b.Undo()) {
    }
    EXPECT_TRUE(b.Level().objects.empty());
    EXPECT_FALSE(b.CanUndo());
}

TEST(WorkshopBoard, ClearIsUndoableAndWallsTurn) {
    WorkshopBoard b;
    ASSERT_EQ(b.Place(WorkshopBoard::ITEM_WALL, {1, 1}), WorkshopBoard::OK);
    EXPECT_EQ(b.Level().At(1, 1).walls, board::WALL_N);
    ASSERT_EQ(b.Tap({1, 1}), WorkshopBoard::OK);
    // A new wall stands on the north side, and a tap turns it to the east.
    EXPECT_EQ(b.Level().At(1, 1).walls, board::WALL_E);
    ASSERT_EQ(b.Place(WorkshopBoard::ITEM_BOX, {0, 0}), WorkshopBoard::OK);
    b.Clear();
    EXPECT_TRUE(b.Level().objects.empty());
    EXPECT_EQ(b.Level().At(1, 1).walls, 0);
    // Clear counts as one step however much it removed: one Undo brings the box back.
    ASSERT_TRUE(b.Undo());
    EXPECT_EQ(b.Level().objects.size(), 1u);
}

TEST(WorkshopBoard, LoadsTextFormsByTheSameRules) {
    board::LevelDesc level;
    std::string error;
    ASSERT_TRUE(board::LevelText::Parse("name X\nobject A cow\nboard\n.A .A . g g\n. . . g g\nend\n", level, error)) << error;
    WorkshopBoard b;
    EXPECT_TRUE(b.Load(level, error)) << error;
    // The board takes its size from the level, here 5 wide instead of the fresh board's 6.
    EXPECT_EQ(b.Level().width, 5);
    // A platform too narrow for the cow is refused, and the board kept.
    ASSERT_TRUE(board::LevelText::Parse("name X\nobject A cow\nboard\n.A .A . . g\n. . . . g\nend\n", level, error)) << error;
    // Parsing succeeded just above, so the text form is well formed: the platform rule belongs to
    // Load, not to the parser.
    EXPECT_FALSE(b.Load(level, error));
    EXPECT_EQ(b.Level().width, 5);
    EXPECT_EQ(b.Level().objects.size(), 1u);
}

}  // namespace
