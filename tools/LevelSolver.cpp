/*
 * Finds a shortest solution by expanding all positions one swipe deeper at a time. Positions are
 * stored in canonical form in SeenStates, each with the position and swipe that first reached it.
 * Once a solved position appears, Solve follows those links back to the root, then plays the
 * swipes forward on the actual arrangement to learn which piece moves. Replay checks a list of
 * moves independently of the search, by position alone.
 */
#include "tools/LevelSolver.h"

#include <chrono>
#include <string>
#include <unordered_map>

namespace tools {

namespace {

struct Parent {
    LevelBoard::State from;
    uint8_t pivot;   // lattice index of the moved object before the move
    uint8_t dir;
};

// States seen, with how they were reached: open addressing with linear
// probing. No state is all ones (lattice index 255 is never used).
class SeenStates {
public:
    static constexpr LevelBoard::State EMPTY = ~LevelBoard::State{0};

    // The capacity must stay a power of two, because Slot uses size - 1 as a bit mask; doubling
    // keeps it so.
    SeenStates() { Grow(1u << 12); }
    size_t size() const { return count; }
    // False when the state was there already.
    bool emplace(LevelBoard::State s, Parent p) {
        // Keeps the table at most half full, which guarantees a free slot where probing stops. It
        // runs before Slot, since growing moves every entry: 4096 slots become 8192 on the insert
        // after 2048 states.
        if ((count + 1) * 2 > keys.size()) Grow(keys.size() * 2);
        size_t i = Slot(s);
        // The first parent stays. As the search goes by depth, it lies on a shortest way to the
        // state.
        if (keys[i] == s) return false;
        keys[i] = s;
        parents[i] = p;
        ++count;
        return true;
    }
    // Call it only with a state that was emplaced; otherwise the slot found is a free one with a
    // blank parent.
    const Parent& at(LevelBoard::State s) const { return parents[Slot(s)]; }

private:
    size_t Slot(LevelBoard::State s) const {
        size_t mask = keys.size() - 1;
        // The low bits of a product depend only on the low bits of the state, so the shift brings
        // higher, better mixed bits under the mask.
        size_t i = static_cast<size_t>((s * 0x9E3779B97F4A7C15ull) >> 20) & mask;
        while (keys[i] != EMPTY && keys[i] != s) i = (i + 1) & mask;
        return i;
    }
    void Grow(size_t capacity) {
        std::vector<LevelBoard::State> old_keys = std::move(keys);
        std::vector<Parent> old_parents = std::move(parents);
        // The new arrays must be in place before reinserting, since Slot probes keys and takes its
        // mask from their size.
        keys.assign(capacity, EMPTY);
        parents.assign(capacity, Parent{});
        for (size_t i = 0; i < old_keys.size(); ++i)
            if (old_keys[i] != EMPTY) {
                size_t j = Slot(old_keys[i]);
                keys[j] = old_keys[i];
                parents[j] = old_parents[i];
            }
    }
    std::vector<LevelBoard::State> keys;
    std::vector<Parent> parents;
    size_t count = 0;
};

}  // namespace

SolveResult LevelSolver::Solve(LevelBoard& board, size_t state_limit) { return Solve(board, board.Start(), state_limit); }

SolveResult LevelSolver::Solve(LevelBoard& board, LevelBoard::State from, size_t state_limit) {
    auto t0 = std::chrono::steady_clock::now();
    SolveResult r;
    const int n = static_cast<int>(board.Pieces().size());
    LevelBoard::State root = board.Canonical(from);
    SeenStates seen;
    // The root is its own parent; the walk back stops at the root and never reads this entry.
    seen.emplace(root, Parent{root, 0, 0});
    std::vector<LevelBoard::State> frontier{root}, next;
    LevelBoard::State goal = 0;
    bool found = board.Solved(root);
    if (found) goal = root;
    int depth = 0;
    while (!found && !frontier.empty()) {
        ++depth;
        next.clear();
        for (LevelBoard::State s : frontier) {
            for (int p = 0; p < n && !found; ++p) {
                int at = LevelBoard::Get(s, p);
                for (int d = 0; d < 4; ++d) {
                    int to = board.Slide(s, p, d);
                    if (to == at) continue;
                    LevelBoard::State t = board.Canonical(LevelBoard::Set(s, p, to));
                    // Records the pivot rather than the piece index, because Canonical may
                    // exchange equal pieces and make the index meaningless.
                    if (!seen.emplace(t, Parent{s, static_cast<uint8_t>(at), static_cast<uint8_t>(d)})) continue;
                    // Testing a state when it is first reached is enough for the optimum: every
                    // state with fewer moves has been tested already.
                    if (board.Solved(t)) {
                        found = true;
                        goal = t;
                        break;
                    }
                    next.push_back(t);
                }
            }
            if (found) break;
            // Checked after a state is fully expanded, so the count can pass the limit slightly.
            // An empty frontier, by contrast, ends with exhausted false: no solution exists.
            if (seen.size() > state_limit) {
                r.exhausted = true;
                break;
            }
        }
        if (r.exhausted) break;
        frontier.swap(next);
    }
    r.states = seen.size();
    if (found) {
        r.solved = true;
        std::vector<Parent> chain;
        for (LevelBoard::State s = goal; s != root;) {
            const Parent& p = seen.at(s);
            chain.push_back(p);
            s = p.from;
        }
        r.optimum = static_cast<int>(chain.size());
        // The canonical states lose which object is which; play the moves
        // again on the real arrangement to name the objects.
        LevelBoard::State real = from;
        // The chain was collected from the goal backwards, so reverse order gives the moves from
        // first to last.
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            platform::Vec2 at = board.LatticePos(it->pivot);
            int piece = -1;
            for (int i = 0; i < n; ++i)
                if (LevelBoard::Get(real, i) == it->pivot) piece = i;
            SolveStep step;
            step.piece = piece;
            step.dir = it->dir;
            step.position = {at.x, board.Pieces()[static_cast<size_t>(piece)].y, at.y};
            r.moves.push_back(step);
            // Slides on the actual arrangement, so the next recorded pivot is looked up where the
            // pieces now stand.
            real = LevelBoard::Set(real, piece, board.Slide(real, piece, it->dir));
        }
    }
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    return r;
}

// Ignores SolveStep::piece and finds the object by position. end receives the state reached, on
// failure too; whether that state is solved is left to the caller.
bool LevelSolver::Replay(LevelBoard& board, const std::vector<SolveStep>& moves, LevelBoard::State& end, std::string& error) {
    LevelBoard::State s = board.Start();
    for (size_t i = 0; i < moves.size(); ++i) {
        int piece = board.PieceAt(s, moves[i].position);
        if (piece < 0) {
            error = "move " + std::to_string(i + 1) + ": no object at its position";
            end = s;
            return false;
        }
        int to = board.Slide(s, piece, moves[i].dir);
        if (to == LevelBoard::Get(s, piece)) {
            error = "move " + std::to_string(i + 1) + ": the swipe moves nothing";
            end = s;
            return false;
        }
        s = LevelBoard::Set(s, piece, to);
    }
    end = s;
    return true;
}

}  // namespace tools
