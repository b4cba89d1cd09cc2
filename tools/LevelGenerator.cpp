/*
 * Builds random boards from a seed and finds for each the start that takes the most moves to
 * solve. Generate makes a board with RandomBoard, hands it to SearchBoard and sorts and trims what
 * comes back. SearchBoard first gives the objects makeshift positions so that LevelBoard can load
 * the scene, then works on packed states: it lists the placements, links them by slides and
 * measures distances backwards from the solved ones. The chosen state is finally written back into
 * the level description. Boards that cannot be loaded, are too large or have no fitting start are
 * dropped without a message.
 */
#include "tools/LevelGenerator.h"

#include <algorithm>
#include <deque>
#include <random>
#include <unordered_map>

#include "tools/LevelBoard.h"
#include "tools/LevelSolver.h"
#include "board/SceneWriter.h"

namespace tools {

namespace {

// Must stay below zero: distance 0 means solved, and the search for the best start relies on this
// value falling under min_moves.
constexpr int UNREACHED = -1;

// Puts the objects of `level` on the first free cells that fit them, so
// that the board can be loaded; the search places them afterwards.
bool PlaceAnywhere(board::LevelDesc& level) {
    // Goal cells count as free here and walls are not looked at; only holes, the board's border
    // and cells already used stop an object.
    std::vector<bool> used(level.cells.size(), false);
    for (auto& c : level.cells) c.object = 0;
    for (board::ObjectDesc& o : level.objects) {
        // A copy, because o.cells is overwritten once a place is found.
        std::vector<board::GridPos> shape = o.cells;
        bool placed = false;
        for (int row = 0; row < level.height && !placed; ++row)
            for (int col = 0; col < level.width && !placed; ++col) {
                bool ok = true;
                std::vector<board::GridPos> at;
                for (board::GridPos g : shape) {
                    // The shape is anchored at its first cell: {0,0},{0,1} tried at column 2, row
                    // 1 covers (2,1) and (2,2).
                    board::GridPos p{col + g.col - shape[0].col, row + g.row - shape[0].row};
                    if (!level.Inside(p.col, p.row) || level.At(p.col, p.row).kind == board::CellDesc::HOLE ||
                        used[static_cast<size_t>(p.row * level.width + p.col)]) {
                        ok = false;
                        break;
                    }
                    at.push_back(p);
                }
                if (!ok) continue;
                for (board::GridPos p : at) {
                    used[static_cast<size_t>(p.row * level.width + p.col)] = true;
                    level.At(p.col, p.row).object = o.letter;
                }
                o.cells = at;
                placed = true;
            }
        // An object once placed is not moved again, so false means that this first-fit order ran
        // out of room. The level is then half filled, which is why SearchBoard passes a copy.
        if (!placed) return false;
    }
    return true;
}

void MoveObjectsTo(board::LevelDesc& level, const LevelBoard& board, LevelBoard::State s) {
    // All letters go before the first object is written; clearing inside the loop below would wipe
    // objects already moved.
    for (auto& c : level.cells) c.object = 0;
    for (size_t i = 0; i < level.objects.size(); ++i) {
        board::ObjectDesc& o = level.objects[i];
        // Pieces come in scene order, which is the order of level.objects.
        platform::Vec3 w = board.PivotWorld(s, static_cast<int>(i));
        // Cell centres lie at odd world coordinates, two units apart, and rows count down from the
        // top. With height 5, a pivot at x 3, z 7 gives column 1 and row 5 - 1 - 3 = 1.
        int col = static_cast<int>(std::lround((w.x - 1.0f) / 2.0f));
        int row = level.height - 1 - static_cast<int>(std::lround((w.z - 1.0f) / 2.0f));
        // Taken by value, since the loop below overwrites o.cells[0] first and the other cells
        // still need the old base.
        board::GridPos base = o.cells[0];
        for (board::GridPos& g : o.cells) g = {col + g.col - base.col, row + g.row - base.row};
        for (board::GridPos g : o.cells) level.At(g.col, g.row).object = o.letter;
    }
}

}  // namespace

board::LevelDesc LevelGenerator::RandomBoard(const GenerateOptions& opt, uint32_t seed) {
    // The standard fixes the sequence of mt19937, and roll uses plain modulo, so a seed gives the
    // same board everywhere. Adding, removing or reordering a roll changes every board that
    // follows from a seed.
    std::mt19937 rng(seed);
    // Gives 0 to n - 1; the lower bound of 1 avoids a division by zero when n is 0 or less.
    auto roll = [&](int n) { return static_cast<int>(rng() % static_cast<uint32_t>(std::max(1, n))); };
    board::LevelDesc level;
    level.name = opt.name;
    level.area = opt.area;
    level.bonus = opt.bonus;
    level.width = opt.width;
    level.height = opt.height;
    level.cells.assign(static_cast<size_t>(opt.width * opt.height), board::CellDesc{board::CellDesc::FLOOR});
    // One goal cell is needed for each cell the objects cover: 2 single and 1 long object make 4.
    const int total_cells = opt.objects + 2 * opt.long_objects;
    // The truck stands at the right edge, its platform a strip of goal cells
    // down the board's last column (or two, for objects in a row).
    const bool column = true;
    std::vector<bool> goal(level.cells.size(), false);
    if (opt.bonus) {
        for (int placed = 0; placed < total_cells;) {
            int i = roll(static_cast<int>(level.cells.size()));
            // A repeated cell does not count, so exactly total_cells different cells become goals.
            if (goal[static_cast<size_t>(i)]) continue;
            goal[static_cast<size_t>(i)] = true;
            // The kind stays FLOOR on a bonus board; the goal vector is what keeps holes and walls
            // off these cells later.
            level.cells[static_cast<size_t>(i)].act_as_goal = true;
            ++placed;
        }
    } else {
        const int strip = std::clamp(opt.goal_width, 1, 2);
        int len = column ? opt.height : opt.width;
        // Rounds up, so that the strip holds every object cell: 3 cells in a strip of 2 need (3 +
        // 1) / 2 = 2 rows. The count is capped at the board's height.
        int count = std::min((total_cells + strip - 1) / strip, len);
        // With 5 rows and 2 goal rows the strip can begin at row 0 to 3, so it always ends on the
        // board.
        int first = roll(len - count + 1);
        for (int s = 0; s < strip; ++s)
            for (int k = 0; k < len; ++k) {
                int col = column ? opt.width - 1 - s : k, row = column ? k : opt.height - 1 - s;
                board::CellDesc& c = level.At(col, row);
                if (k >= first && k < first + count) {
                    c.kind = board::CellDesc::GOAL;
                    goal[static_cast<size_t>(row * opt.width + col)] = true;
                } else {
                    // What is left of the strip's columns above and below the goals becomes holes,
                    // so no object can stand there.
                    c.kind = board::CellDesc::HOLE;
                }
            }
    }
    // Draws cells until one is plain floor without goal or walls. After 200 misses it gives up
    // with -1, so a crowded board gets fewer holes or walls instead of looping forever.
    auto free_cell = [&]() -> int {
        for (int tries = 0; tries < 200; ++tries) {
            int i = roll(static_cast<int>(level.cells.size()));
            const board::CellDesc& c = level.cells[static_cast<size_t>(i)];
            if (c.kind == board::CellDesc::FLOOR && !goal[static_cast<size_t>(i)] && !c.walls) return i;
        }
        return -1;
    };
    for (int h = 0; h < opt.holes; ++h)
        if (int i = free_cell(); i >= 0) level.cells[static_cast<size_t>(i)].kind = board::CellDesc::HOLE;
    // Clockwise order matters: the next entry is always a neighbouring side, so a second wall
    // forms a corner and never a pair of opposite walls. West wraps round to north.
    static constexpr uint8_t SIDES[4] = {board::WALL_N, board::WALL_E, board::WALL_S, board::WALL_W};
    for (int w = 0; w < opt.walls; ++w) {
        int i = free_cell();
        if (i < 0) continue;
        int side = roll(4);
        uint8_t walls = SIDES[side];
        // About one walled cell in three becomes a corner.
        if (roll(3) == 0) walls |= SIDES[(side + 1) % 4];
        level.cells[static_cast<size_t>(i)].walls = walls;
    }
    char letter = 'A';
    for (int i = 0; i < opt.long_objects; ++i) {
        board::ObjectDesc o;
        o.letter = letter++;
        // The kinds are taken in turn: with two kinds, the third long object gets the first kind
        // again.
        const std::string kind = opt.long_kinds.empty() ? "crate" : opt.long_kinds[static_cast<size_t>(i) % opt.long_kinds.size()];
        bool in_row = kind == "crate-row" || kind == "cow";
        // "crate-row" exists only as an option; the object is a plain "crate" whose cells carry
        // the direction.
        o.kind = kind == "crate-row" ? "crate" : kind;
        // Only the shape counts here. All objects begin at (0, 0) and overlap until PlaceAnywhere
        // spreads them.
        o.cells = in_row ? std::vector<board::GridPos>{{0, 0}, {1, 0}} : std::vector<board::GridPos>{{0, 0}, {0, 1}};
        level.objects.push_back(o);
    }
    static const char* kinds[] = {"box", "box", "sheep"};
    for (int i = 0; i < opt.objects; ++i) {
        board::ObjectDesc o;
        o.letter = letter++;
        // Two boxes to one sheep on average.
        o.kind = kinds[roll(3)];
        o.cells = {{0, 0}};
        level.objects.push_back(o);
    }
    return level;
}

bool LevelGenerator::SearchBoard(const board::LevelDesc& input, const GenerateOptions& opt, Candidate& best) {
    board::LevelDesc level = input;
    if (!PlaceAnywhere(level)) return false;
    LevelBoard board;
    std::string error;
    if (!board.LoadDocument(board::SceneWriter::Scene(level, 1), board::SceneWriter::ScenePath(level), error)) return false;
    const int n = static_cast<int>(board.Pieces().size());
    const int lattice = board.LatticeSize();

    // Every placement, equal pieces in rising order.
    std::vector<LevelBoard::State> states;
    std::unordered_map<LevelBoard::State, int> id;
    // Lattice positions each piece fits on by itself; clashes between pieces are checked while
    // placing.
    std::vector<std::vector<int>> fits(static_cast<size_t>(n));
    for (int p = 0; p < n; ++p)
        for (int l = 0; l < lattice; ++l)
            if (board.Fits(p, l)) fits[static_cast<size_t>(p)].push_back(l);
    std::vector<uint8_t> taken(static_cast<size_t>(lattice), 0);
    bool too_many = false;
    // Places piece p on each free position and recurses for the next one, marking its cells in
    // taken and clearing them on the way back. Every piece's slot in s is overwritten, so the
    // start state passed in is just a base.
    auto place = [&](auto&& self, int p, LevelBoard::State s) -> void {
        if (too_many) return;
        if (p == n) {
            id.emplace(s, static_cast<int>(states.size()));
            states.push_back(s);
            // The limit itself is still allowed: with 250000, the 250001st placement makes
            // SearchBoard reject the board.
            if (states.size() > opt.placement_limit) too_many = true;
            return;
        }
        // Pieces of equal shape are interchangeable, so each must lie above the earlier ones.
        // Boxes at 3 and 7 are listed once as (3, 7), never as (7, 3). The lookups below go
        // through Canonical and depend on it giving this same order.
        int lowest = 0;
        for (int q = 0; q < p; ++q)
            if (board.Pieces()[static_cast<size_t>(p)].shape == board.Pieces()[static_cast<size_t>(q)].shape)
                lowest = std::max(lowest, LevelBoard::Get(s, q) + 1);
        for (int l : fits[static_cast<size_t>(p)]) {
            if (l < lowest) continue;
            std::vector<int> cover = board.Footprint(p, l);
            bool clash = false;
            for (int c : cover) clash = clash || taken[static_cast<size_t>(c)];
            if (clash) continue;
            for (int c : cover) taken[static_cast<size_t>(c)] = 1;
            self(self, p + 1, LevelBoard::Set(s, p, l));
            for (int c : cover) taken[static_cast<size_t>(c)] = 0;
        }
    };
    place(place, 0, board.Start());
    if (too_many || states.empty()) return false;

    // Moves between placements, kept backwards.
    std::vector<std::vector<int>> into(states.size());
    for (size_t i = 0; i < states.size(); ++i)
        for (int p = 0; p < n; ++p)
            for (int d = 0; d < 4; ++d) {
                int to = board.Slide(states[i], p, d);
                // A slide that ends where it began is no move.
                if (to == LevelBoard::Get(states[i], p)) continue;
                auto t = id.find(board.Canonical(LevelBoard::Set(states[i], p, to)));
                if (t != id.end()) into[static_cast<size_t>(t->second)].push_back(static_cast<int>(i));
            }
    std::vector<int> dist(states.size(), UNREACHED);
    std::deque<int> queue;
    // All solved placements enter the queue at distance 0, so each distance is the number of moves
    // to the nearest solution.
    for (size_t i = 0; i < states.size(); ++i)
        if (board.Solved(states[i])) {
            dist[i] = 0;
            queue.push_back(static_cast<int>(i));
        }
    while (!queue.empty()) {
        int s = queue.front();
        queue.pop_front();
        for (int from : into[static_cast<size_t>(s)])
            if (dist[static_cast<size_t>(from)] == UNREACHED) {
                dist[static_cast<size_t>(from)] = dist[static_cast<size_t>(s)] + 1;
                queue.push_back(from);
            }
    }

    auto first_moves = [&](LevelBoard::State s, int& real, int& dead) {
        real = dead = 0;
        // s must come from states, as at() throws for an unknown one.
        int here = dist[static_cast<size_t>(id.at(s))];
        for (int p = 0; p < n; ++p)
            for (int d = 0; d < 4; ++d) {
                int to = board.Slide(s, p, d);
                if (to == LevelBoard::Get(s, p)) continue;
                ++real;
                auto t = id.find(board.Canonical(LevelBoard::Set(s, p, to)));
                int there = t == id.end() ? UNREACHED : dist[static_cast<size_t>(t->second)];
                // One move can shorten the distance by at most 1, so any result other than here -
                // 1 brings the player no closer or to a dead end.
                if (there == UNREACHED || there != here - 1) ++dead;
            }
    };
    int best_i = -1, best_dead = -1, best_real = 0;
    for (size_t i = 0; i < states.size(); ++i) {
        int d = dist[i];
        // Unreached placements carry -1 and drop out here as long as min_moves is not negative;
        // the default of 1 drops solved ones too.
        if (d < opt.min_moves || d > opt.max_moves) continue;
        bool any_on = false;
        for (int p = 0; p < n; ++p) any_on = any_on || board.OnGoal(states[i], p);
        if (any_on) continue;
        if (best_i >= 0 && d < dist[static_cast<size_t>(best_i)]) continue;
        int real = 0, dead = 0;
        first_moves(states[i], real, dead);
        // At equal distance more dead first moves win, and on a full tie the earlier placement
        // stays.
        if (best_i >= 0 && d == dist[static_cast<size_t>(best_i)] && dead <= best_dead) continue;
        best_i = static_cast<int>(i);
        best_dead = dead;
        best_real = real;
    }
    if (best_i < 0) return false;
    best = Candidate{};
    // This copy still has the makeshift positions, which MoveObjectsTo replaces.
    best.level = level;
    MoveObjectsTo(best.level, board, states[static_cast<size_t>(best_i)]);
    best.optimum = dist[static_cast<size_t>(best_i)];
    best.dead_first_moves = best_dead;
    best.first_moves = best_real;
    best.placements = states.size();
    return true;
}

std::vector<Candidate> LevelGenerator::Generate(const GenerateOptions& opt) {
    std::vector<Candidate> all;
    for (int b = 0; b < opt.boards; ++b) {
        // The factor keeps runs apart: with 40 boards, seed 1 uses 7919 to 7958 and seed 2 begins
        // at 15838.
        board::LevelDesc level = RandomBoard(opt, opt.seed * 7919u + static_cast<uint32_t>(b));
        Candidate c;
        if (SearchBoard(level, opt, c)) all.push_back(std::move(c));
    }
    // Stable, so equal candidates keep the order of their boards and the result is repeatable.
    std::stable_sort(all.begin(), all.end(), [](const Candidate& a, const Candidate& b) {
        if (a.optimum != b.optimum) return a.optimum > b.optimum;
        return a.dead_first_moves > b.dead_first_moves;
    });
    if (all.size() > static_cast<size_t>(opt.keep)) all.resize(static_cast<size_t>(opt.keep));
    return all;
}

}  // namespace tools
