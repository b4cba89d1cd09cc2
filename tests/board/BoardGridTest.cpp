/*
 * Checks where a sliding piece comes to rest and how the map answers questions about single cells.
 * Each test builds a small board from strings, places pieces, marks their cells as taken and asks
 * the map for the last free cell in a direction. The walking piece's own cells must be free during
 * that question and are taken again afterwards, so several walks can share one board. Positions
 * are compared as world coordinates, with CellPos turning columns and rows into them. Log lines
 * are collected as well, because a walk that runs too long shows itself only there.
 */
#include <gtest/gtest.h>

#include "board/BoardTypes.h"
#include "tests/board/BoardFixture.h"

using namespace board_test;

namespace {

class BoardGrid : public ::testing::Test {
protected:
    void SetUp() override {
        ResetWorld();
        board::RegisterBoardTypes();
        // The listener captures this, so TearDown has to remove it before the fixture goes away.
        // Each line is copied into a string, as a view need not outlive the call.
        listener = Log::AddListener([this](LogLevel, std::string_view line) { lines.emplace_back(line); });
    }
    void TearDown() override {
        Log::RemoveListener(listener);
        Engine::Reset();
    }
    // Destination of the piece's lead marker, with its own cells free as during a slide.
    static Vec2 Walk(SlideObject* piece, Vec2 dir) {
        // Without this the piece would stand in its own way: a piece of two cells in a row would
        // meet its own second cell at the first step. The helper asks for the destination but does
        // not place the piece there.
        piece->MarkCellsEmpty(true);
        Vec3 p = piece->cell_points[0]->Position();
        Vec2 end = LevelMapCont::itself->GetLastEmptyMapCell(piece, {p.x, p.z}, dir);
        piece->MarkCellsEmpty(false);
        return end;
    }
    std::vector<std::string> lines;
    int listener = 0;
};

// The y of a direction is world z, so UP leads towards row 0 and lowers the row number.
const Vec2 RIGHT{1, 0}, LEFT{-1, 0}, UP{0, 1}, DOWN{0, -1};

struct WalkCase {
    const char* what;
    std::vector<std::string> rows;
    std::vector<WallSpec> walls;
    int col, row;   // piece start
    Vec2 dir;
    int end_col, end_row;
};

// Uses no fixture, since every case needs a fresh world: the loop resets and registers for itself,
// and the engine is reset once more at the end.
TEST(BoardGridCases, SingleCellWalls) {
    const int W = CellObject::TYPE_WALL, C = CellObject::TYPE_CORNER_WALL;
    // Wall rotations: 0 wall on the -x edge, 90 on +z, 180 on +x, 270 on -z.
    // Corners: 0 on -x and -z, 90 on +z and -x, 180 on +x and +z, 270 on -z and +x.
    std::vector<WalkCase> cases = {
        {"on a wall cell towards its wall: no move", {"...."}, {{1, 0, W, 0}}, 1, 0, LEFT, 1, 0},
        {"towards a wall from its far side: stops in front", {"...."}, {{1, 0, W, 0}}, 0, 0, RIGHT, 0, 0},
        {"from further away: stops on the cell in front", {"....."}, {{3, 0, W, 0}}, 0, 0, RIGHT, 2, 0},
        {"leaving a wall cell through an open edge", {"...."}, {{1, 0, W, 0}}, 1, 0, RIGHT, 3, 0},
        {"entering a wall cell through an open edge, stopped by its wall", {"...."}, {{1, 0, W, 0}}, 3, 0, LEFT, 1, 0},
        {"rotated wall (+z edge) blocks going up", {".", ".", "."}, {{0, 1, W, 90}}, 0, 1, UP, 0, 1},
        {"rotated wall (+z edge) lets the piece go down", {".", ".", "."}, {{0, 1, W, 90}}, 0, 1, DOWN, 0, 2},
        {"wall on +x edge stops a piece coming from the right", {"..."}, {{1, 0, W, 180}}, 2, 0, LEFT, 2, 0},
        {"corner blocks its -x edge", {"...", "...", "..."}, {{1, 1, C, 0}}, 1, 1, LEFT, 1, 1},
        {"corner blocks its -z edge", {"...", "...", "..."}, {{1, 1, C, 0}}, 1, 1, DOWN, 1, 1},
        {"corner lets the piece out through +x", {"...", "...", "..."}, {{1, 1, C, 0}}, 1, 1, RIGHT, 2, 1},
        {"corner lets the piece out through +z", {"...", "...", "..."}, {{1, 1, C, 0}}, 1, 1, UP, 1, 0},
        {"corner refuses entry through its -x wall", {"...", "...", "..."}, {{1, 1, C, 0}}, 0, 1, RIGHT, 0, 1},
        {"corner taken through +z, held by its -z wall", {"...", "...", "..."}, {{1, 1, C, 0}}, 1, 0, DOWN, 1, 1},
        {"rotated corner (180: +x and +z)", {"...", "...", "..."}, {{1, 1, C, 180}}, 1, 1, RIGHT, 1, 1},
        {"stops before a hole", {"..  .."}, {}, 0, 0, RIGHT, 1, 0},
        {"at the board's edge: no move", {"...."}, {}, 0, 0, LEFT, 0, 0},
        {"runs to the edge", {"R.G."}, {}, 0, 0, RIGHT, 3, 0},
    };
    for (const WalkCase& c : cases) {
        ResetWorld();
        board::RegisterBoardTypes();
        MakeBoard(c.rows, c.walls);
        int n = static_cast<int>(c.rows.size());
        SlideObject* piece = MakePiece("P", CellPos(c.col, c.row, n));
        piece->MarkCellsEmpty(false);
        // Frees the cells just taken, so the walk starts in the same state that Walk sets up in
        // the fixture tests.
        piece->MarkCellsEmpty(true);
        Vec3 p = piece->cell_points[0]->Position();
        Vec2 end = LevelMapCont::itself->GetLastEmptyMapCell(piece, {p.x, p.z}, c.dir);
        Vec2 want = CellPos(c.end_col, c.end_row, n);
        // An EXPECT lets the rest of the table run after a failure, and the text names the case
        // with both positions.
        EXPECT_TRUE(LevelMapCont::SamePosition(end, want)) << c.what << ": got (" << end.x << ", " << end.y << ") want (" << want.x << ", " << want.y << ")";
    }
    Engine::Reset();
}

TEST_F(BoardGrid, OccupiedWallCellIsNotConsultedButStillStopsTheRun) {
    // Rotation 180 puts the wall on the +x edge of column 2, so a piece in that cell could not
    // leave it to the right.
    MakeBoard({"...."}, {{2, 0, CellObject::TYPE_WALL, 180}});
    Vec2 wall_pos = CellPos(2, 0, 1);
    EXPECT_TRUE(LevelMapCont::itself->CheckIfWall(wall_pos, RIGHT, false));
    SlideObject* blocker = MakePiece("Blocker", wall_pos);
    blocker->MarkCellsEmpty(false);
    // Once the cell is taken, its wall no longer counts in this query. The walk below still ends
    // at column 1, because the cell at column 2 is not free.
    EXPECT_FALSE(LevelMapCont::itself->CheckIfWall(wall_pos, RIGHT, false));
    SlideObject* piece = MakePiece("P", CellPos(0, 0, 1));
    piece->MarkCellsEmpty(false);
    EXPECT_TRUE(LevelMapCont::SamePosition(Walk(piece, RIGHT), CellPos(1, 0, 1)));
}

TEST_F(BoardGrid, PositionWithoutCell) {
    MakeBoard({". ."});
    LevelMapCont* map = LevelMapCont::itself;
    // The space at column 1 makes no cell, so the map has nothing at (3, 1). Queries there give
    // the empty type, null or false, and so does a wall query far outside the board.
    Vec2 hole = CellPos(1, 0, 1);
    EXPECT_EQ(map->GetCellTypeAtPos(hole), CellObject::TYPE_EMPTY);
    EXPECT_EQ(map->GetCellAtPos(hole), nullptr);
    EXPECT_FALSE(map->CheckIfCellExistAndEmpty(hole, RIGHT));
    EXPECT_FALSE(map->CheckIfWall(hole, RIGHT, false));
    EXPECT_FALSE(map->CheckIfWall({99, 99}, RIGHT, true));
}

TEST_F(BoardGrid, TwoCellsAtOnePosition) {
    GameObject* board = Engine::CreateObject("Board");
    // Both cells lie at (1, 1), the floor first. The order matters, because the position lookups
    // below return the first one.
    MakeCell(board, 1, 1, CellObject::TYPE_FLOOR);
    MakeCell(board, 1, 1, CellObject::TYPE_WALL, 0);
    LevelMapCont* map = board->AddComponent<LevelMapCont>();
    ASSERT_EQ(map->GetAllCells().size(), 2u);
    CellObject* first = map->GetAllCells()[0];
    CellObject* second = map->GetAllCells()[1];
    EXPECT_EQ(map->GetCellAtPos({1, 1}), first);
    EXPECT_EQ(map->GetCellTypeAtPos({1, 1}), CellObject::TYPE_FLOOR);
    // Both free: the first (a floor) answers the wall test.
    EXPECT_FALSE(map->CheckIfWall({1, 1}, LEFT, false));
    // With the floor taken, the free wall cell answers instead. Its rotation of 0 puts the wall on
    // the -x edge, so LEFT is now blocked, while the position still counts as free until both
    // cells are taken.
    first->SettCellEmpty(false);
    EXPECT_TRUE(map->CheckIfCellExistAndEmpty({1, 1}, LEFT));
    EXPECT_TRUE(map->CheckIfWall({1, 1}, LEFT, false));
    second->SettCellEmpty(false);
    EXPECT_FALSE(map->CheckIfCellExistAndEmpty({1, 1}, LEFT));
    // Marking by position reaches both cells, not just the first that matches.
    map->MarkCellEmpty({1, 1}, true);
    EXPECT_TRUE(first->GetIfCellEmpty());
    EXPECT_TRUE(second->GetIfCellEmpty());
}

TEST_F(BoardGrid, CellsRoundTheirPositionAndReadTheirType) {
    GameObject* board = Engine::CreateObject("Board");
    GameObject* g = MakeCell(board, 3, 5, CellObject::TYPE_RAMP);
    // Moved off the grid before the map is added: 3.4 rounds to 3 and 4.6 to 5, and the height
    // plays no part in the cell's position.
    g->transform.local_position = {3.4f, 0.5f, 4.6f};
    // Only the floor part is on, yet the act_as_goal flag makes the cell read as a goal.
    GameObject* goal = MakeCell(board, 7, 1, CellObject::TYPE_FLOOR, 0, true);
    GameObject* none = MakeCell(board, 9, 1, -1);
    LevelMapCont* map = board->AddComponent<LevelMapCont>();
    EXPECT_TRUE(LevelMapCont::SamePosition(g->GetComponent<CellObject>()->GetCellPos(), {3, 5}));
    EXPECT_EQ(map->GetCellTypeAtPos({3, 5}), CellObject::TYPE_RAMP);
    EXPECT_EQ(goal->GetComponent<CellObject>()->GetCellType(), CellObject::TYPE_GOAL);
    EXPECT_EQ(none->GetComponent<CellObject>()->GetCellType(), -1);
}

TEST_F(BoardGrid, WalkEndsAfterFiftyOneCells) {
    // Longer than the walk's limit, so the limit ends the run and not the edge. From column 0 it
    // stops at column 51, x = 103, with eight free cells still ahead.
    MakeBoard({std::string(60, '.')});
    SlideObject* piece = MakePiece("P", CellPos(0, 0, 1));
    piece->MarkCellsEmpty(false);
    Vec2 end = Walk(piece, RIGHT);
    EXPECT_TRUE(LevelMapCont::SamePosition(end, CellPos(51, 0, 1))) << end.x;
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "LOOP CRASHED"), 1);
    // Cleared so that the check below sees only the second walk. That one starts at column 5 and
    // meets the first piece, whose cell at column 0 Walk has marked as taken again.
    lines.clear();
    SlideObject* short_run = MakePiece("Q", CellPos(5, 0, 1));
    short_run->MarkCellsEmpty(false);
    Walk(short_run, LEFT);
    EXPECT_TRUE(lines.empty()) << "a run that meets a piece ends without the loop line";
}

TEST_F(BoardGrid, WallBetweenCellsOfOnePieceStopsTheRunEarlier) {
    // Two rows; the cell at column 1 of the top row has a wall on its -z edge,
    // which would come to lie between the two cells of a tall piece.
    MakeBoard({"...", "..."}, {{1, 0, CellObject::TYPE_WALL, 270}});
    // The markers stand at z = 3 and z = 1. One step right would put them on either side of the
    // wall on the -z edge of the upper cell, so the piece stays at column 0 although both cells
    // ahead are free.
    SlideObject* tall = MakePiece("Tall", CellPos(0, 0, 2), {{0, 0}, {0, -2}});
    tall->MarkCellsEmpty(false);
    EXPECT_TRUE(LevelMapCont::SamePosition(Walk(tall, RIGHT), CellPos(0, 0, 2)));
    // A single piece in the same row passes the wall's cell.
    ResetWorld();
    board::RegisterBoardTypes();
    MakeBoard({"...", "..."}, {{1, 0, CellObject::TYPE_WALL, 270}});
    // With one marker, nothing lies across the wall's edge and the wall is parallel to the
    // movement, so the piece runs on to column 2.
    SlideObject* one = MakePiece("One", CellPos(0, 0, 2));
    one->MarkCellsEmpty(false);
    EXPECT_TRUE(LevelMapCont::SamePosition(Walk(one, RIGHT), CellPos(2, 0, 2)));
}

TEST_F(BoardGrid, PiecesBlockEachOther) {
    MakeBoard({"....."});
    SlideObject* a = MakePiece("A", CellPos(0, 0, 1));
    SlideObject* b = MakePiece("B", CellPos(3, 0, 1));
    a->MarkCellsEmpty(false);
    b->MarkCellsEmpty(false);
    // Piece A stops next to B at column 2, but only as an answer: its cell at column 0 is taken
    // again after the walk. That is why B, going left, ends at column 1.
    EXPECT_TRUE(LevelMapCont::SamePosition(Walk(a, RIGHT), CellPos(2, 0, 1)));
    EXPECT_TRUE(LevelMapCont::SamePosition(Walk(b, LEFT), CellPos(1, 0, 1)));
}

}  // namespace
