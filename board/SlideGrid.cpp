/*
 * Load checks a level and turns it into tables indexed by piece and pivot cell, so that a swipe is
 * answered by lookups instead of a walk over walls. The tables build on each other: footprints and
 * goal pivots come first, then the runs on an otherwise empty board, then the move distances that
 * read those runs. Slide cuts a stored run short where another piece stands in the way. It keeps
 * the occupied cells of the last state it was asked about, so it changes the grid even though the
 * board stays the same. The other queries rely on a successful Load.
 */
#include "board/SlideGrid.h"

#include <algorithm>
#include <map>

#include "board/LevelMapCont.h"
#include "board/StateSearch.h"

namespace board {

namespace {

// Both tables are indexed by direction in the order right, left, up, down and must follow the DIR_
// values.
constexpr uint8_t SIDE_OF_DIR[4] = {WALL_E, WALL_W, WALL_N, WALL_S};
constexpr int OPPOSITE[4] = {DIR_LEFT, DIR_RIGHT, DIR_DOWN, DIR_UP};
// Text rows grow towards -z: a step up (+z) is one row less.
constexpr int DROW[4] = {0, 0, -1, 1};

// The walk gives up after this many steps and keeps the last free cell.
constexpr int MAX_RUN = LevelMapCont::MAX_WALK_STEPS + 1;

// The upper bits of the index choose the word, the lower six the bit: index 70 is bit 6 of word 1.
bool Has(const SlideGrid::Cells& c, int i) { return (c[static_cast<size_t>(i >> 6)] >> (i & 63)) & 1; }
void Put(SlideGrid::Cells& c, int i) { c[static_cast<size_t>(i >> 6)] |= uint64_t{1} << (i & 63); }

// Direction from one marker to the next, or -1 when they are not direct neighbours and so have no
// shared side to check.
int DirBetween(GridPos a, GridPos b) {
    for (int d = 0; d < 4; ++d)
        if (b.col - a.col == DIR_DX[d] && b.row - a.row == DROW[d]) return d;
    return -1;
}

}  // namespace

bool SlideGrid::Load(const LevelDesc& level, std::string& error) {
    pieces.clear();
    // All ones cannot be a real state, since no pivot has index 255. Without this reset, a state
    // equal to the last one asked on the previous level would reuse that level's occupied cells.
    occupied_state = ~State{0};
    width = level.width;
    height = level.height;
    if (width <= 0 || height <= 0 || static_cast<size_t>(width * height) != level.cells.size()) {
        error = "the board has no cells";
        return false;
    }
    // A pivot index must fit one byte of State, and 255 must stay free as the mark for "no goal
    // reachable". 15 x 17 = 255 cells still pass, 16 x 16 = 256 do not.
    if (width * height > MAX_CELLS) {
        error = "the board spans more than 255 cells";
        return false;
    }
    const int lattice = LatticeSize();
    exists.assign(static_cast<size_t>(lattice), 0);
    walls.assign(static_cast<size_t>(lattice), 0);
    goal.assign(static_cast<size_t>(lattice), 0);
    for (int i = 0; i < lattice; ++i) {
        const CellDesc& c = level.cells[static_cast<size_t>(i)];
        exists[static_cast<size_t>(i)] = c.kind != CellDesc::HOLE;
        walls[static_cast<size_t>(i)] = c.walls;
        // The same goal rule as SlideObject::Land: bonus boards go by the act_as_goal flag, others
        // by the cell kind.
        goal[static_cast<size_t>(i)] = level.bonus ? (c.kind != CellDesc::HOLE && c.act_as_goal) : c.kind == CellDesc::GOAL;
    }
    if (level.objects.empty()) {
        error = "the board has no objects";
        return false;
    }
    // State is 64 bits with one byte per piece, which leaves room for eight.
    if (level.objects.size() > MAX_PIECES) {
        error = "a board holds at most 8 objects";
        return false;
    }
    // Maps a list of marker offsets to its shape number. Letter and kind are not part of the key,
    // but marker order is.
    std::map<std::vector<std::pair<int, int>>, int> shapes;
    start = 0;
    for (const ObjectDesc& o : level.objects) {
        if (o.cells.empty()) {
            error = std::string("object ") + o.letter + " has no cells";
            return false;
        }
        Piece p;
        p.letter = o.letter;
        std::vector<std::pair<int, int>> key;
        for (GridPos c : o.cells) {
            p.offsets.push_back({c.col - o.cells[0].col, c.row - o.cells[0].row});
            key.push_back({p.offsets.back().col, p.offsets.back().row});
        }
        // An unseen shape gets the next number; a known one keeps its first. Box, crate, box gives
        // 0, 1, 0.
        p.shape = shapes.emplace(key, static_cast<int>(shapes.size())).first->second;
        const int piece = static_cast<int>(pieces.size());
        // The piece has to be in the list before Fits is asked, because Fits reads its offsets
        // from there.
        pieces.push_back(std::move(p));
        const GridPos pivot = o.cells[0];
        // Inside comes first because an index alone can hide a bad column: at width 5, column 5 of
        // row 0 has index 5, which is column 0 of row 1.
        if (!level.Inside(pivot.col, pivot.row) || !Fits(piece, IndexOf(pivot))) {
            error = std::string("object ") + o.letter + " does not stand on the board";
            pieces.clear();
            return false;
        }
        start = Set(start, piece, IndexOf(pivot));
    }

    // Fits has already shown that these cells exist, so the indexes are in range. An object that
    // lists the same cell twice is also reported here.
    std::vector<char> taken(static_cast<size_t>(lattice), 0);
    for (const ObjectDesc& o : level.objects)
        for (GridPos c : o.cells) {
            if (taken[static_cast<size_t>(IndexOf(c))]) {
                error = std::string("object ") + o.letter + " stands on another";
                pieces.clear();
                return false;
            }
            taken[static_cast<size_t>(IndexOf(c))] = 1;
        }
    // Tables per piece and pivot are laid out as piece * lattice + index; runs adds a factor of 4
    // for the direction. Pivots where the piece does not fit keep zero entries.
    goal_ok.assign(pieces.size() * static_cast<size_t>(lattice), 0);
    footprints.assign(pieces.size() * static_cast<size_t>(lattice), Cells{});
    for (size_t i = 0; i < pieces.size(); ++i)
        for (int l = 0; l < lattice; ++l) {
            if (!Fits(static_cast<int>(i), l)) continue;
            bool on = true;
            for (GridPos off : pieces[i].offsets) {
                int cell = IndexOf({CellOf(l).col + off.col, CellOf(l).row + off.row});
                // A pivot counts as a goal only when all markers of the piece stand on goal cells.
                on = on && goal[static_cast<size_t>(cell)];
                Put(footprints[i * static_cast<size_t>(lattice) + static_cast<size_t>(l)], cell);
            }
            goal_ok[i * static_cast<size_t>(lattice) + static_cast<size_t>(l)] = on;
        }
    // The order matters: the move distances are worked out from the finished runs.
    PrepareRuns();
    PrepareMovesToGoal();
    return true;
}

// The bounds are tested before the array is read, so anything outside the board counts as a hole.
bool SlideGrid::Exists(int col, int row) const {
    return col >= 0 && row >= 0 && col < width && row < height && exists[static_cast<size_t>(row * width + col)];
}

bool SlideGrid::WallOn(int col, int row, int dir) const {
    return Exists(col, row) && (walls[static_cast<size_t>(row * width + col)] & SIDE_OF_DIR[dir]);
}

// A marker cannot step from (col, row) in dir: a wall on this side of its
// cell or on the facing side of the next, or no next cell.
bool SlideGrid::Blocked(int col, int row, int dir) const {
    const int nc = col + DIR_DX[dir], nr = row + DROW[dir];
    return WallOn(col, row, dir) || !Exists(nc, nr) || WallOn(nc, nr, OPPOSITE[dir]);
}

// The walk reads walls only on cells it finds free, but a wall it misses
// that way stands on a cell another marker of the piece is about to enter,
// which ends that marker's run no later: the shortest run, the one a swipe
// takes, is the same as when every wall is read.
void SlideGrid::PrepareRuns() {
    const int lattice = LatticeSize();
    runs.assign(pieces.size() * static_cast<size_t>(lattice) * 4, Run{});
    entered.clear();
    for (size_t i = 0; i < pieces.size(); ++i) {
        const std::vector<GridPos>& off = pieces[i].offsets;
        for (int l = 0; l < lattice; ++l) {
            if (!Fits(static_cast<int>(i), l)) continue;
            const GridPos at = CellOf(l);
            for (int d = 0; d < 4; ++d) {
                Run& run = runs[(i * static_cast<size_t>(lattice) + static_cast<size_t>(l)) * 4 + static_cast<size_t>(d)];
                // `entered` is one flat list for all runs. A run owns steps * per_step entries
                // from here, grouped step by step in marker order.
                run.first = static_cast<uint32_t>(entered.size());
                run.per_step = static_cast<uint8_t>(off.size());
                int steps = 0;
                while (steps < MAX_RUN) {
                    bool stop = false;
                    const int t = steps + 1;
                    // Every marker must be able to leave where it stands after `steps` steps. On
                    // an open row of 5 cells, a single-cell piece in column 1 going right passes
                    // the test at columns 1, 2 and 3 and stops at 4, giving 3 steps.
                    for (size_t m = 0; m < off.size() && !stop; ++m) {
                        const int c = at.col + off[m].col + DIR_DX[d] * steps, r = at.row + off[m].row + DROW[d] * steps;
                        stop = Blocked(c, r, d);
                    }
                    // A wall between two markers where they would stand after the step.
                    for (size_t m = 0; m + 1 < off.size() && !stop; ++m) {
                        const int s = DirBetween(off[m], off[m + 1]);
                        if (s < 0) continue;
                        const int c = at.col + off[m].col + DIR_DX[d] * t, r = at.row + off[m].row + DROW[d] * t;
                        stop = WallOn(c, r, s) || WallOn(c + DIR_DX[s], r + DROW[s], OPPOSITE[s]);
                    }
                    if (stop) break;
                    // All markers are listed, even where one enters a cell the piece itself held.
                    // Slide takes the piece's own cells out of the occupied set, so these do not
                    // block it.
                    for (GridPos o : off)
                        entered.push_back(static_cast<uint8_t>(IndexOf({at.col + o.col + DIR_DX[d] * t, at.row + o.row + DROW[d] * t})));
                    steps = t;
                }
                // Fits a byte: a run stays within one row or column, so it has at most 254 steps.
                run.steps = static_cast<uint8_t>(steps);
            }
        }
    }
}

// A swipe ends somewhere along its run on the otherwise empty board: other
// pieces only ever shorten it.
void SlideGrid::PrepareMovesToGoal() {
    const int lattice = LatticeSize();
    to_goal.assign(pieces.size() * static_cast<size_t>(lattice), 255);
    for (size_t i = 0; i < pieces.size(); ++i) {
        uint8_t* dist = to_goal.data() + i * static_cast<size_t>(lattice);
        for (int l = 0; l < lattice; ++l)
            if (goal_ok[i * static_cast<size_t>(lattice) + static_cast<size_t>(l)]) dist[l] = 0;
        // Passes over all pivots repeat until none gets a smaller value. It ends because values
        // only ever fall. A pivot one swipe from a goal gets 1, one that can swipe to such a pivot
        // gets 2, and so on.
        for (bool changed = true; changed;) {
            changed = false;
            for (int l = 0; l < lattice; ++l) {
                if (!Fits(static_cast<int>(i), l)) continue;
                const GridPos at = CellOf(l);
                for (int d = 0; d < 4; ++d) {
                    const Run& run = runs[(i * static_cast<size_t>(lattice) + static_cast<size_t>(l)) * 4 + static_cast<size_t>(d)];
                    // Every stop along the run counts, not just its end, since another piece might
                    // halt the swipe there. That is what keeps the result from exceeding the real
                    // number of moves.
                    for (int k = 1; k <= run.steps; ++k) {
                        const int q = IndexOf({at.col + DIR_DX[d] * k, at.row + DROW[d] * k});
                        // The sum is taken as int and must be below the old value, so what is
                        // stored is at most 254 and cannot be mistaken for the unreachable mark.
                        if (dist[q] != 255 && dist[q] + 1 < dist[l]) {
                            dist[l] = static_cast<uint8_t>(dist[q] + 1);
                            changed = true;
                        }
                    }
                }
            }
        }
    }
}

int SlideGrid::Slide(State s, int piece, int dir) {
    // The occupied cells are rebuilt only when the state changes; asking for several pieces and
    // directions of one state in a row shares the work.
    if (s != occupied_state) {
        occupied = Cells{};
        for (size_t i = 0; i < pieces.size(); ++i) {
            const Cells& f = Footprint(static_cast<int>(i), Get(s, static_cast<int>(i)));
            for (size_t w = 0; w < 4; ++w) occupied[w] |= f[w];
        }
        occupied_state = s;
    }
    const int at = Get(s, piece);
    const Cells& own = Footprint(piece, at);
    Cells others;
    // Without taking out its own cells, a two-cell piece moving along its length would be blocked
    // by its own front marker.
    for (size_t w = 0; w < 4; ++w) others[w] = occupied[w] & ~own[w];
    const Run& run = runs[(static_cast<size_t>(piece) * static_cast<size_t>(LatticeSize()) + static_cast<size_t>(at)) * 4 + static_cast<size_t>(dir)];
    int steps = 0;
    const uint8_t* cells = entered.data() + run.first;
    // A step counts only if all cells entered in it are free, so the piece moves as a whole. If
    // the first step is blocked, steps stays 0 and the old index is returned.
    for (; steps < run.steps; ++steps, cells += run.per_step) {
        bool free = true;
        for (int m = 0; m < run.per_step && free; ++m) free = !Has(others, cells[m]);
        if (!free) break;
    }
    const GridPos p = CellOf(at);
    return IndexOf({p.col + DIR_DX[dir] * steps, p.row + DROW[dir] * steps});
}

bool SlideGrid::Solved(State s) const {
    for (size_t i = 0; i < pieces.size(); ++i)
        if (!OnGoal(s, static_cast<int>(i))) return false;
    return true;
}

bool SlideGrid::OnGoal(State s, int piece) const {
    return goal_ok[static_cast<size_t>(piece) * static_cast<size_t>(LatticeSize()) + static_cast<size_t>(Get(s, piece))] != 0;
}

// The index is checked before CellOf, so callers may pass any value. Each marker is tested by
// column and row, so a piece cannot wrap over the board's side edge.
bool SlideGrid::Fits(int piece, int index) const {
    if (index < 0 || index >= LatticeSize()) return false;
    const GridPos at = CellOf(index);
    for (GridPos off : pieces[static_cast<size_t>(piece)].offsets)
        if (!Exists(at.col + off.col, at.row + off.row)) return false;
    return true;
}

SlideGrid::State SlideGrid::Canonical(State s) const { return board::SortEqualPieces(*this, s); }

}  // namespace board
