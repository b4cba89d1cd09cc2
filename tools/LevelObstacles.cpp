/*
 * Chooses edges between neighbouring cells for obstacles and checks a solution against them. A
 * Walker loads the level without its obstacles and records the edges that pieces touch while
 * sliding. Place replays the solution to get the forbidden edges, tries each first move to get the
 * tempting ones, and then picks from the open edges in seeded random order. SolutionBreaksAny
 * compares the same forbidden edges with the obstacles already there. All edges go through EdgeAt,
 * so they can be compared as plain integer pairs.
 */
#include "tools/LevelObstacles.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <set>

#include "tools/LevelBoard.h"
#include "board/SceneWriter.h"

namespace tools {

namespace {

// An edge between two lattice cells, by its world midpoint doubled.
using Edge = std::pair<int, int>;

// The sum of both positions is the doubled midpoint: (1, 1) and (3, 1) give (4, 2). It is a whole
// number and the same in either direction.
Edge EdgeAt(platform::Vec2 a, platform::Vec2 b) {
    return {static_cast<int>(std::lround(a.x + b.x)), static_cast<int>(std::lround(a.y + b.y))};
}

// Piece numbers on the board and indices into level->objects are used as one and the same, so both
// must keep the same order.
struct Walker {
    LevelBoard board;
    const board::LevelDesc* level = nullptr;

    int PieceOf(char letter) const {
        for (size_t i = 0; i < level->objects.size(); ++i)
            if (level->objects[i].letter == letter) return static_cast<int>(i);
        return -1;
    }
    // The edges inside a piece of several cells standing at a pivot: its body spans them.
    void Inside(int piece, int at, std::set<Edge>& covered) {
        std::vector<int> cells = board.Footprint(piece, at);
        // Pairs each cell with the next, so a single cell adds nothing; i + 1 keeps an empty list
        // from wrapping below zero.
        for (size_t i = 0; i + 1 < cells.size(); ++i) covered.insert(EdgeAt(board.LatticePos(cells[i]), board.LatticePos(cells[i + 1])));
    }
    // The edges the piece's body touches on a swipe (those its cells cross and
    // those inside it on the way), and the state after it.
    LevelBoard::State Move(LevelBoard::State s, int piece, int dir, std::set<Edge>& crossed) {
        int from = LevelBoard::Get(s, piece), to = board.Slide(s, piece, dir);
        platform::Vec2 d{static_cast<float>(board::DIR_DX[dir]) * 2.0f, static_cast<float>(board::DIR_DZ[dir]) * 2.0f};
        platform::Vec2 a = board.LatticePos(from), b = board.LatticePos(to);
        // A slide from x 1 to x 7 covers 6 units, so 3 steps: the body is recorded at 4 positions
        // and 3 crossings are added for each of its cells.
        int steps = static_cast<int>(std::lround(platform::Vec2::Distance(a, b) / 2.0f));
        for (int k = 0; k <= steps; ++k) {
            int at = board.LatticeIndex(a + d * static_cast<float>(k));
            if (at < 0) break;
            Inside(piece, at, crossed);
            // At the last position the piece has stopped, so it covers its inner edges but crosses
            // nothing further.
            if (k == steps) break;
            for (int c : board.Footprint(piece, at)) {
                platform::Vec2 p = board.LatticePos(c);
                crossed.insert(EdgeAt(p, p + d));
            }
        }
        return LevelBoard::Set(s, piece, to);
    }
    bool Load(const board::LevelDesc& l, std::string& error) {
        // Keeps a pointer to the caller's level, which has to outlive the Walker.
        level = &l;
        board::LevelDesc bare = l;
        // Slides are worked out on a board without obstacles, so those already in the level do not
        // affect the recorded paths.
        bare.obstacles.clear();
        return board.LoadDocument(board::SceneWriter::Scene(bare, 1), board::SceneWriter::ScenePath(bare), error);
    }
    std::set<Edge> SolutionEdges() {
        std::set<Edge> crossed;
        LevelBoard::State s = board.Start();
        // Pieces the solution never moves also cover edges, so all of them are entered at their
        // start before the replay.
        for (int p = 0; p < static_cast<int>(level->objects.size()); ++p) Inside(p, LevelBoard::Get(s, p), crossed);
        for (const board::MoveDesc& m : level->solution)
            if (int p = PieceOf(m.object); p >= 0) s = Move(s, p, m.dir, crossed);
        // A letter with no object is skipped, and later moves go on from the unchanged state.
        return crossed;
    }
};

Edge EdgeOf(const board::LevelDesc& level, const board::ObstacleDesc& ob) {
    platform::Vec2 a{level.WorldX(ob.cell.col), level.WorldZ(ob.cell.row)};
    platform::Vec2 d{static_cast<float>(board::DIR_DX[ob.dir]) * 2.0f, static_cast<float>(board::DIR_DZ[ob.dir]) * 2.0f};
    return EdgeAt(a, a + d);
}

// Holes and GOAL cells are out, so no obstacle touches the goal strip.
bool Open(const board::CellDesc& c) { return c.kind == board::CellDesc::FLOOR || c.kind == board::CellDesc::RAMP; }

}  // namespace

int LevelObstacles::Place(board::LevelDesc& level, int count, uint32_t seed, std::string& error) {
    Walker w;
    if (!w.Load(level, error)) return -1;
    std::set<Edge> solution = w.SolutionEdges();
    std::set<Edge> tempting;
    for (int p = 0; p < static_cast<int>(level.objects.size()); ++p)
        for (int d = 0; d < 4; ++d) w.Move(w.board.Start(), p, d, tempting);

    // Open edges to the right and upwards of each cell: no wall on either side.
    struct Option {
        board::ObstacleDesc ob;
        bool tempts;
    };
    std::vector<Option> options;
    // Indexed by direction, so the order must match the numbers of the DIR_ constants.
    const uint8_t side_of[4] = {board::WALL_E, board::WALL_W, board::WALL_N, board::WALL_S};
    for (int row = 0; row < level.height; ++row)
        for (int col = 0; col < level.width; ++col)
            for (int dir : {board::DIR_RIGHT, board::DIR_UP}) {
                // DIR_DZ points up in the world while rows count down, hence the minus.
                int ncol = col + board::DIR_DX[dir], nrow = row - board::DIR_DZ[dir];
                if (!level.Inside(ncol, nrow)) continue;
                const board::CellDesc &a = level.At(col, row), &b = level.At(ncol, nrow);
                int back = dir == board::DIR_RIGHT ? board::DIR_LEFT : board::DIR_DOWN;
                // A wall between two cells may be stored on either of them, so both facing sides
                // are checked.
                if (!Open(a) || !Open(b) || (a.walls & side_of[dir]) || (b.walls & side_of[back])) continue;
                board::ObstacleDesc ob{{col, row}, dir};
                Edge e = EdgeOf(level, ob);
                if (solution.count(e)) continue;
                options.push_back({ob, tempting.count(e) > 0});
            }
    std::mt19937 rng(seed);
    std::shuffle(options.begin(), options.end(), rng);
    // Tempting edges move to the front, and each group keeps its shuffled order. The others are
    // used only when the tempting ones do not reach the count.
    std::stable_partition(options.begin(), options.end(), [](const Option& o) { return o.tempts; });
    int added = 0;
    for (const Option& o : options) {
        // Fewer than count are added when the options run out first.
        if (added >= count) break;
        // Apart from the others: no cell shared.
        bool near = std::any_of(level.obstacles.begin(), level.obstacles.end(), [&](const board::ObstacleDesc& other) {
            auto cells = [](const board::ObstacleDesc& x) {
                return std::pair<board::GridPos, board::GridPos>{x.cell, {x.cell.col + board::DIR_DX[x.dir], x.cell.row - board::DIR_DZ[x.dir]}};
            };
            auto [a0, a1] = cells(o.ob);
            auto [b0, b1] = cells(other);
            return a0 == b0 || a0 == b1 || a1 == b0 || a1 == b1;
        });
        if (near) continue;
        level.obstacles.push_back(o.ob);
        ++added;
    }
    return added;
}

bool LevelObstacles::SolutionBreaksAny(const board::LevelDesc& level, std::string& error) {
    Walker w;
    // False is also the answer when loading fails, so a caller has to look at error to tell the
    // two apart.
    if (!w.Load(level, error)) return false;
    std::set<Edge> solution = w.SolutionEdges();
    return std::any_of(level.obstacles.begin(), level.obstacles.end(), [&](const board::ObstacleDesc& ob) { return solution.count(EdgeOf(level, ob)) > 0; });
}

}  // namespace tools
