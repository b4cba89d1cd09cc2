// The board a child builds in the workshop, with the rules of what may go
// where: pieces stand wholly on the board, on cells (not holes), never on
// each other; the truck's platform must hold every piece (each fits on it
// somewhere, and all of them together have room); walls stand on floor
// cells, flowerpots between two cells. A change the rules forbid is refused
// with its reason and leaves the board as it was. Every accepted change can
// be undone.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "board/LevelDesc.h"

namespace workshop {

class WorkshopBoard {
public:
    // What the tray offers.
    enum Item : int {
        ITEM_BOX, ITEM_SHEEP, ITEM_COW, ITEM_HORSE, ITEM_CRATE_LYING, ITEM_CRATE_STANDING,
        ITEM_FLOWERPOT, ITEM_WALL, ITEM_RAMP, ITEM_HOLE, ITEM_PLATFORM, ITEM_COUNT
    };
    // Why a change was refused; OK when it was made.
    enum Result : int {
        OK, OUTSIDE, OVERLAP, ON_HOLE, NO_ROOM_ON_PLATFORM, TOO_MANY, NOT_FLOOR, CANNOT_TURN, NOTHING_THERE
    };

    static constexpr int WIDTH = 6, HEIGHT = 6;   // a fresh board: the size of the larger shipped levels
    static constexpr int MAX_PIECES = 8;
    static constexpr size_t MAX_UNDO = 100;

    WorkshopBoard() { Clear(); }

    // Names as the tray and the scenarios use them ("box", "crate_lying"...); -1 if none.
    static int ItemOfName(const std::string& name);
    static const char* NameOfItem(int item);
    static bool IsPiece(int item) { return item <= ITEM_CRATE_STANDING; }
    static const char* NameOfResult(int result);

    Result Place(int item, board::GridPos cell);
    // Moves the piece standing on `from` so that the cell taken follows to `to`.
    Result Move(board::GridPos from, board::GridPos to);
    // The piece on the cell, else its flowerpot, else its walls, else its tile back to floor.
    Result Remove(board::GridPos cell);
    // Turns a crate between lying and standing, a wall or a flowerpot to its next side.
    Result Tap(board::GridPos cell);
    bool Undo();
    // A fresh board (undoable when there was something on it).
    void Clear();
    // Takes a whole level (an imported text form, a decoded code); false
    // with a message when it breaks the rules or has pieces the tray lacks.
    bool Load(const board::LevelDesc& level, std::string& error);

    const board::LevelDesc& Level() const { return level; }
    // Rises with every change, so a search of an older board is known stale.
    uint64_t Revision() const { return revision; }
    bool CanUndo() const { return !undo.empty(); }
    // The item a piece is, from its kind and its cells; -1 for none.
    static int ItemOfObject(const board::ObjectDesc& o);
    const board::ObjectDesc* PieceAt(board::GridPos cell) const;

private:
    bool Inside(board::GridPos p) const { return level.Inside(p.col, p.row); }
    static std::vector<board::GridPos> Footprint(int item, board::GridPos pivot);
    Result CheckPiece(const std::vector<board::GridPos>& cells, char self) const;
    Result CheckPlatform(const board::LevelDesc& candidate) const;
    Result Commit(board::LevelDesc next);
    void DropEdgeThings(board::LevelDesc& l, board::GridPos cell) const;

    board::LevelDesc level;
    std::vector<board::LevelDesc> undo;
    uint64_t revision = 0;
};

}  // namespace workshop
