/*
 * Holds the board being built and applies edits to it. Place, Move, Remove and Tap copy the level,
 * change the copy, test it and hand it to Commit, so a refused edit leaves board, undo list and
 * revision untouched. CheckPiece and CheckPlatform are the shared rules, and Load runs an incoming
 * level through both before adopting it. Cells store the letter of the piece on them while the
 * piece stores its cells; edits must keep both in step. The revision goes up with each adopted
 * board, so an answer can be matched to its board.
 */
#include "workshop/WorkshopBoard.h"

#include <algorithm>
#include <iterator>

namespace workshop {

using board::CellDesc;
using board::GridPos;
using board::LevelDesc;
using board::ObjectDesc;

namespace {

// Indexed by the item numbers, so the order must follow the ITEM_ constants.
constexpr const char* ITEM_NAMES[WorkshopBoard::ITEM_COUNT] = {
    "box", "sheep", "cow", "horse", "crate_lying", "crate_standing", "flowerpot", "wall", "ramp", "hole", "platform"};
constexpr const char* RESULT_NAMES[] = {"ok", "outside", "overlap", "on_hole", "no_room_on_platform", "too_many", "not_floor", "cannot_turn", "nothing_there"};
// Text rows grow towards -z: a step up (+z) is one row less.
constexpr int DROW[4] = {0, 0, -1, 1};
// Sides in turning order (clockwise seen from above): n, e, s, w.
constexpr uint8_t SIDES[4] = {board::WALL_N, board::WALL_E, board::WALL_S, board::WALL_W};
constexpr int DIRS_CLOCKWISE[4] = {board::DIR_RIGHT, board::DIR_DOWN, board::DIR_LEFT, board::DIR_UP};

// Moves each side one step clockwise, so north and east become east and south. The result is
// gathered in `out` because writing into `walls` would turn a side just set once more.
uint8_t TurnWalls(uint8_t walls) {
    uint8_t out = 0;
    for (int i = 0; i < 4; ++i)
        if (walls & SIDES[i]) out |= SIDES[(i + 1) % 4];
    return out;
}

bool IsGoal(const LevelDesc& l, const CellDesc& c) { return l.bonus ? c.kind != CellDesc::HOLE && c.act_as_goal : c.kind == CellDesc::GOAL; }

// Relies on opposite directions being numbered in pairs, 0 with 1 and 2 with 3.
int Opposite(int dir) { return dir ^ 1; }   // right/left, up/down

GridPos Step(GridPos p, int dir) { return {p.col + board::DIR_DX[dir], p.row + DROW[dir]}; }

// An edge has two descriptions, one from either cell: (2, 1) facing right is also (3, 1) facing
// left. Both are compared, or two pots could share an edge.
bool SameEdge(const board::ObstacleDesc& o, GridPos cell, int dir) {
    return (o.cell == cell && o.dir == dir) || (o.cell == Step(cell, dir) && o.dir == Opposite(dir));
}

bool Touches(const board::ObstacleDesc& o, GridPos cell) { return o.cell == cell || Step(o.cell, o.dir) == cell; }

// The piece of that letter standing on other cells.
void Relocate(LevelDesc& l, char letter, const std::vector<GridPos>& cells) {
    for (ObjectDesc& o : l.objects)
        if (o.letter == letter) {
            // Old marks go first because the cells can overlap: a cow moving from columns 2, 3 to
            // 3, 4 would otherwise lose its mark on column 3. `cells` must have passed CheckPiece.
            for (GridPos p : o.cells) l.At(p.col, p.row).object = 0;
            o.cells = cells;
            for (GridPos p : cells) l.At(p.col, p.row).object = o.letter;
        }
}

}  // namespace

int WorkshopBoard::ItemOfName(const std::string& name) {
    for (int i = 0; i < ITEM_COUNT; ++i)
        if (name == ITEM_NAMES[i]) return i;
    return -1;
}

const char* WorkshopBoard::NameOfItem(int item) { return item >= 0 && item < ITEM_COUNT ? ITEM_NAMES[item] : ""; }

const char* WorkshopBoard::NameOfResult(int result) {
    return result >= 0 && result < static_cast<int>(std::size(RESULT_NAMES)) ? RESULT_NAMES[result] : "";
}

// Accepts two cells in the order Footprint produces them, the second to the right of the first or
// below it. The same cells reversed, or a standing cow, give -1, which Load and Encode refuse.
int WorkshopBoard::ItemOfObject(const ObjectDesc& o) {
    if (o.cells.size() == 1) return o.kind == "box" ? ITEM_BOX : o.kind == "sheep" ? ITEM_SHEEP : -1;
    if (o.cells.size() != 2) return -1;
    const bool lying = o.cells[1].row == o.cells[0].row && o.cells[1].col == o.cells[0].col + 1;
    const bool standing = o.cells[1].col == o.cells[0].col && o.cells[1].row == o.cells[0].row + 1;
    if (o.kind == "cow" && lying) return ITEM_COW;
    if (o.kind == "horse" && standing) return ITEM_HORSE;
    if (o.kind == "crate" && lying) return ITEM_CRATE_LYING;
    if (o.kind == "crate" && standing) return ITEM_CRATE_STANDING;
    return -1;
}

std::vector<GridPos> WorkshopBoard::Footprint(int item, GridPos pivot) {
    switch (item) {
        case ITEM_COW:
        case ITEM_CRATE_LYING: return {pivot, {pivot.col + 1, pivot.row}};
        case ITEM_HORSE:
        case ITEM_CRATE_STANDING: return {pivot, {pivot.col, pivot.row + 1}};
        default: return {pivot};
    }
}

// The result points into `level`, so it is good until the next Commit, Undo or Load replaces the
// board.
const ObjectDesc* WorkshopBoard::PieceAt(GridPos cell) const {
    if (!Inside(cell)) return nullptr;
    const char letter = level.At(cell.col, cell.row).object;
    return letter ? level.Object(letter) : nullptr;
}

// `self` is the letter of a piece being moved or turned, whose own old cells don't block it; a new
// piece passes 0. Bounds are tested for the whole footprint before a cell is read.
WorkshopBoard::Result WorkshopBoard::CheckPiece(const std::vector<GridPos>& cells, char self) const {
    for (GridPos c : cells)
        if (!Inside(c)) return OUTSIDE;
    for (GridPos c : cells) {
        const CellDesc& cell = level.At(c.col, c.row);
        if (cell.kind == CellDesc::HOLE) return ON_HOLE;
        if (cell.object && cell.object != self) return OVERLAP;
    }
    return OK;
}

// Each piece must fit wholly on the platform somewhere, and all of them
// together must have room there: a platform that can take nobody is no
// level.
WorkshopBoard::Result WorkshopBoard::CheckPlatform(const LevelDesc& l) const {
    int room = 0, needed = 0;
    for (const CellDesc& c : l.cells) room += IsGoal(l, c);
    for (const ObjectDesc& o : l.objects) {
        needed += static_cast<int>(o.cells.size());
        bool fits = false;
        for (int row = 0; row < l.height && !fits; ++row)
            for (int col = 0; col < l.width && !fits; ++col) {
                // Lays the shape, relative to its first cell, at this spot; walls and other pieces
                // are ignored. On a fresh board the goal is a column of four, so a horse fits but
                // a cow doesn't: it needs two goal cells side by side.
                fits = true;
                for (GridPos c : o.cells) {
                    const int cc = col + c.col - o.cells[0].col, rr = row + c.row - o.cells[0].row;
                    fits = fits && l.Inside(cc, rr) && IsGoal(l, l.At(cc, rr));
                }
            }
        if (!fits) return NO_ROOM_ON_PLATFORM;
    }
    // A comparison of cell counts: with four goal cells a third horse is refused, as 6 is more
    // than 4. It doesn't prove that the pieces can be packed together.
    return needed <= room ? OK : NO_ROOM_ON_PLATFORM;
}

// Adopts a level that has passed its checks. The old one goes to the undo list, whose oldest entry
// drops out beyond MAX_UNDO, and the solution is cleared since its moves belong to the old board.
WorkshopBoard::Result WorkshopBoard::Commit(LevelDesc next) {
    undo.push_back(std::move(level));
    if (undo.size() > MAX_UNDO) undo.erase(undo.begin());
    level = std::move(next);
    level.solution.clear();
    ++revision;
    return OK;
}

// Touches also finds pots stored on a neighbour but facing this cell, which would otherwise be
// left beside a hole.
void WorkshopBoard::DropEdgeThings(LevelDesc& l, GridPos cell) const {
    l.obstacles.erase(std::remove_if(l.obstacles.begin(), l.obstacles.end(), [&](const board::ObstacleDesc& o) { return Touches(o, cell); }),
                      l.obstacles.end());
}

WorkshopBoard::Result WorkshopBoard::Place(int item, GridPos cell) {
    if (item < 0 || item >= ITEM_COUNT) return NOTHING_THERE;
    if (!Inside(cell)) return OUTSIDE;
    LevelDesc next = level;
    CellDesc& c = next.At(cell.col, cell.row);
    if (IsPiece(item)) {
        if (level.objects.size() >= MAX_PIECES) return TOO_MANY;
        std::vector<GridPos> cells = Footprint(item, cell);
        if (Result r = CheckPiece(cells, 0); r != OK) return r;
        // First letter not in use: with A and C on the board the new piece is B. Fewer than
        // MAX_PIECES letters are taken here, so the search ends soon.
        char letter = 'A';
        while (level.Object(letter)) ++letter;
        ObjectDesc o;
        o.letter = letter;
        o.kind = item == ITEM_BOX ? "box" : item == ITEM_SHEEP ? "sheep" : item == ITEM_COW ? "cow" : item == ITEM_HORSE ? "horse" : "crate";
        o.cells = cells;
        for (GridPos p : cells) next.At(p.col, p.row).object = letter;
        next.objects.push_back(o);
        if (Result r = CheckPlatform(next); r != OK) return r;
        return Commit(std::move(next));
    }
    switch (item) {
        case ITEM_FLOWERPOT: {
            if (c.kind == CellDesc::HOLE) return ON_HOLE;
            // Takes the first side, from the right clockwise, whose neighbour exists, is no hole
            // and has no pot on the shared edge.
            for (int dir : DIRS_CLOCKWISE) {
                const GridPos n = Step(cell, dir);
                if (!Inside(n) || level.At(n.col, n.row).kind == CellDesc::HOLE) continue;
                bool taken = false;
                for (const board::ObstacleDesc& o : level.obstacles) taken = taken || SameEdge(o, cell, dir);
                if (taken) continue;
                next.obstacles.push_back({cell, dir});
                return Commit(std::move(next));
            }
            return OVERLAP;
        }
        case ITEM_WALL: {
            if (c.kind != CellDesc::FLOOR) return NOT_FLOOR;
            // Repeated placing builds a cell up: first a north wall, then the side clockwise from
            // the one there, giving north plus east. x & (x - 1) is 0 for a single flag, so a cell
            // with two or more sides is refused.
            if (c.walls == 0) c.walls = board::WALL_N;
            else if ((c.walls & (c.walls - 1)) == 0) c.walls |= TurnWalls(c.walls);   // a corner
            else return OVERLAP;
            return Commit(std::move(next));
        }
        default: {
            const int kind = item == ITEM_RAMP ? CellDesc::RAMP : item == ITEM_HOLE ? CellDesc::HOLE : CellDesc::GOAL;
            if (kind == CellDesc::HOLE && c.object) return OVERLAP;
            // On a bonus board the platform is a floor cell with the flag set, not the GOAL kind.
            const bool goal_by_flag = level.bonus && item == ITEM_PLATFORM;
            // Repainting a cell with what it already is succeeds without an undo step.
            if (goal_by_flag ? (c.act_as_goal && c.kind == CellDesc::FLOOR) : c.kind == kind) return OK;
            c.kind = goal_by_flag ? CellDesc::FLOOR : kind;
            c.act_as_goal = goal_by_flag;
            c.walls = 0;
            if (kind == CellDesc::HOLE) DropEdgeThings(next, cell);
            if (Result r = CheckPlatform(next); r != OK) return r;
            return Commit(std::move(next));
        }
    }
}

WorkshopBoard::Result WorkshopBoard::Move(GridPos from, GridPos to) {
    const ObjectDesc* piece = PieceAt(from);
    if (!piece) return NOTHING_THERE;
    const int item = ItemOfObject(*piece);
    // `from` may be either cell of a piece, so the grip is kept: a cow on (2, 1) and (3, 1), taken
    // at (3, 1) and dropped at (5, 4), gets pivot (4, 4).
    const GridPos pivot{to.col - (from.col - piece->cells[0].col), to.row - (from.row - piece->cells[0].row)};
    if (pivot == piece->cells[0]) return OK;
    std::vector<GridPos> cells = Footprint(item, pivot);
    if (Result r = CheckPiece(cells, piece->letter); r != OK) return r;
    // CheckPlatform isn't needed after a move, as neither the shapes nor the platform change.
    LevelDesc next = level;
    Relocate(next, piece->letter, cells);
    return Commit(std::move(next));
}

// Takes off one thing per call, from the top down: piece, flowerpot, walls, then the cell's base.
// Removing a piece skips CheckPlatform, since the rest need no more room than before.
WorkshopBoard::Result WorkshopBoard::Remove(GridPos cell) {
    if (!Inside(cell)) return OUTSIDE;
    LevelDesc next = level;
    CellDesc& c = next.At(cell.col, cell.row);
    if (const ObjectDesc* piece = PieceAt(cell)) {
        const char letter = piece->letter;
        for (GridPos p : piece->cells) next.At(p.col, p.row).object = 0;
        next.objects.erase(std::remove_if(next.objects.begin(), next.objects.end(), [&](const ObjectDesc& o) { return o.letter == letter; }),
                           next.objects.end());
        return Commit(std::move(next));
    }
    for (size_t i = 0; i < next.obstacles.size(); ++i)
        if (Touches(next.obstacles[i], cell)) {
            next.obstacles.erase(next.obstacles.begin() + static_cast<long>(i));
            return Commit(std::move(next));
        }
    if (c.walls) {
        c.walls = 0;
        return Commit(std::move(next));
    }
    if (c.kind == CellDesc::FLOOR && !c.act_as_goal) return NOTHING_THERE;
    c.kind = CellDesc::FLOOR;
    c.act_as_goal = false;
    if (Result r = CheckPlatform(next); r != OK) return r;
    return Commit(std::move(next));
}

WorkshopBoard::Result WorkshopBoard::Tap(GridPos cell) {
    if (!Inside(cell)) return OUTSIDE;
    if (const ObjectDesc* piece = PieceAt(cell)) {
        const int item = ItemOfObject(*piece);
        if (item != ITEM_CRATE_LYING && item != ITEM_CRATE_STANDING) return CANNOT_TURN;
        // A crate turns about its first cell: from (2, 1), (3, 1) to (2, 1), (2, 2). The new shape
        // may not fit the platform, so that is tested again below.
        std::vector<GridPos> cells = Footprint(item == ITEM_CRATE_LYING ? ITEM_CRATE_STANDING : ITEM_CRATE_LYING, piece->cells[0]);
        if (Result r = CheckPiece(cells, piece->letter); r != OK) return r;
        LevelDesc next = level;
        Relocate(next, piece->letter, cells);
        if (Result r = CheckPlatform(next); r != OK) return r;
        return Commit(std::move(next));
    }
    LevelDesc next = level;
    for (size_t i = 0; i < next.obstacles.size(); ++i) {
        board::ObstacleDesc& o = next.obstacles[i];
        // A pot turns when the cell it is stored on is tapped, not the neighbour it faces.
        if (o.cell != cell) continue;
        int at = 0;
        while (DIRS_CLOCKWISE[at] != o.dir) ++at;
        for (int k = 1; k < 4; ++k) {
            const int dir = DIRS_CLOCKWISE[(at + k) % 4];
            const GridPos n = Step(cell, dir);
            if (!Inside(n) || level.At(n.col, n.row).kind == CellDesc::HOLE) continue;
            bool taken = false;
            for (size_t j = 0; j < level.obstacles.size(); ++j) taken = taken || (j != i && SameEdge(level.obstacles[j], cell, dir));
            if (taken) continue;
            o.dir = dir;
            return Commit(std::move(next));
        }
        return CANNOT_TURN;
    }
    CellDesc& c = next.At(cell.col, cell.row);
    if (c.walls) {
        c.walls = TurnWalls(c.walls);
        return Commit(std::move(next));
    }
    return NOTHING_THERE;
}

// The revision rises here too instead of going back, so an answer for the undone board doesn't
// pass for this one.
bool WorkshopBoard::Undo() {
    if (undo.empty()) return false;
    level = std::move(undo.back());
    undo.pop_back();
    ++revision;
    return true;
}

void WorkshopBoard::Clear() {
    LevelDesc fresh;
    fresh.name = "Workshop";
    fresh.width = WIDTH;
    fresh.height = HEIGHT;
    fresh.cells.assign(static_cast<size_t>(WIDTH * HEIGHT), CellDesc{});
    for (CellDesc& c : fresh.cells) c.kind = CellDesc::FLOOR;
    // The truck waits at the right edge with a platform of four tiles.
    for (int row = 1; row <= 4; ++row) fresh.At(WIDTH - 1, row).kind = CellDesc::GOAL;
    // Clearing an existing board can be undone, and one that is already fresh gets no empty undo
    // step. The first fill has nothing to keep and goes in directly.
    if (!level.cells.empty()) {
        if (level.cells.size() == fresh.cells.size() && level.objects.empty() && level.obstacles.empty()) {
            bool same = true;
            for (size_t i = 0; i < fresh.cells.size(); ++i)
                same = same && fresh.cells[i].kind == level.cells[i].kind && fresh.cells[i].walls == level.cells[i].walls &&
                       fresh.cells[i].act_as_goal == level.cells[i].act_as_goal;
            if (same) return;
        }
        Commit(std::move(fresh));
        return;
    }
    level = std::move(fresh);
    ++revision;
}

bool WorkshopBoard::Load(const LevelDesc& in, std::string& error) {
    if (in.width <= 0 || in.height <= 0 || in.width > 16 || in.height > 16 || in.width * in.height > 255 ||
        static_cast<size_t>(in.width * in.height) != in.cells.size()) {
        error = "the board is not a rectangle of up to 16 by 15 cells";
        return false;
    }
    if (in.objects.empty() || in.objects.size() > MAX_PIECES) {
        error = "a board has 1 to 8 pieces";
        return false;
    }
    // CheckPiece reads the member, so the new board is put in place before it is tested; `saved`
    // brings the old one back on failure.
    LevelDesc saved = level;
    level = in;
    // Marks are rebuilt piece by piece instead of taken from the input, so a piece overlapping an
    // earlier one is found.
    for (CellDesc& c : level.cells) c.object = 0;
    std::string why;
    for (const ObjectDesc& o : in.objects) {
        if (ItemOfObject(o) < 0) why = std::string("object ") + o.letter + " is no piece of the tray";
        else if (Result r = CheckPiece(o.cells, 0); r != OK) why = std::string("object ") + o.letter + ": " + NameOfResult(r);
        if (!why.empty()) break;
        for (GridPos p : o.cells) level.At(p.col, p.row).object = o.letter;
    }
    for (const CellDesc& c : level.cells)
        if (why.empty() && c.walls && c.kind != CellDesc::FLOOR) why = "walls stand on floor cells only";
    for (const board::ObstacleDesc& o : level.obstacles) {
        const GridPos n = Step(o.cell, o.dir);
        if (why.empty() && (!Inside(o.cell) || !Inside(n) || level.At(o.cell.col, o.cell.row).kind == CellDesc::HOLE ||
                            level.At(n.col, n.row).kind == CellDesc::HOLE))
            why = "a flowerpot stands between two cells";
    }
    if (why.empty() && CheckPlatform(level) != OK) why = "the platform cannot take every piece";
    if (!why.empty()) {
        level = std::move(saved);
        error = why;
        return false;
    }
    // A workshop board's budget always comes from its optimum.
    level.solution.clear();
    level.budget = 0;
    undo.clear();
    ++revision;
    return true;
}

}  // namespace workshop
