// Breadth-first search for the fewest moves that bring every piece onto
// the goals, over packed states (one byte per piece: its pivot's lattice
// index). States that differ only by exchanging two pieces of equal shape
// count as one. The search can be run in slices (a number of states
// expanded per call), so a caller without threads can spread it over
// frames, and it stops at a state limit.
//
// Board needs: State, Pieces(), Start(), Slide(s, piece, dir), Solved(s),
// Canonical(s), Get(s, piece), Set(s, piece, index).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace board {

struct SearchMove {
    int piece = 0;
    int dir = 0;
    int pivot = 0;   // lattice index of the piece's pivot before the move
};

template <class Board>
class StateSearch {
public:
    using State = typename Board::State;
    enum Status { RUNNING, SOLVED, UNSOLVABLE, EXHAUSTED };

    StateSearch(Board& board, State from, size_t state_limit) : board(board), from(from), state_limit(state_limit) {
        root = board.Canonical(from);
        seen.Insert(root, Parent{root, 0, 0});
        if (board.Solved(root)) {
            goal = root;
            status = SOLVED;
        } else {
            frontier.push_back(root);
        }
    }

    // Expands up to `budget` states; the status after the slice.
    Status Step(size_t budget) {
        const int n = static_cast<int>(board.Pieces().size());
        while (status == RUNNING && budget > 0) {
            if (cursor == frontier.size()) {
                if (next.empty()) {
                    status = UNSOLVABLE;
                    break;
                }
                frontier.swap(next);
                next.clear();
                cursor = 0;
                ++depth;
            }
            const State s = frontier[cursor++];
            --budget;
            for (int p = 0; p < n && status == RUNNING; ++p) {
                const int at = Board::Get(s, p);
                for (int d = 0; d < 4; ++d) {
                    const int to = board.Slide(s, p, d);
                    if (to == at) continue;
                    const State t = board.Canonical(Board::Set(s, p, to));
                    if (!seen.Insert(t, Parent{s, static_cast<uint8_t>(at), static_cast<uint8_t>(d)})) continue;
                    if (board.Solved(t)) {
                        goal = t;
                        status = SOLVED;
                        break;
                    }
                    next.push_back(t);
                }
            }
            if (status == RUNNING && seen.Size() > state_limit) status = EXHAUSTED;
        }
        return status;
    }

    Status Run() {
        while (Step(4096) == RUNNING) {
        }
        return status;
    }

    Status GetStatus() const { return status; }
    size_t States() const { return seen.Size(); }
    size_t Bytes() const { return seen.Bytes() + (frontier.capacity() + next.capacity()) * sizeof(State); }

    // The moves of an optimal solution from `from`, the pieces named as
    // they are there (the canonical states forget which piece is which).
    std::vector<SearchMove> Solution() {
        std::vector<SearchMove> moves;
        if (status != SOLVED) return moves;
        std::vector<Parent> chain;
        for (State s = goal; s != root;) {
            const Parent& p = seen.At(s);
            chain.push_back(p);
            s = p.from;
        }
        const int n = static_cast<int>(board.Pieces().size());
        State real = from;
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            int piece = -1;
            for (int i = 0; i < n; ++i)
                if (Board::Get(real, i) == it->pivot) piece = i;
            moves.push_back({piece, it->dir, it->pivot});
            real = Board::Set(real, piece, board.Slide(real, piece, it->dir));
        }
        return moves;
    }

private:
    struct Parent {
        State from;
        uint8_t pivot;
        uint8_t dir;
    };

    // Open addressing with linear probing; no state is all ones (lattice
    // index 255 is never used).
    class Seen {
    public:
        static constexpr State EMPTY = ~State{0};
        Seen() { Grow(size_t{1} << 10); }
        size_t Size() const { return count; }
        size_t Bytes() const { return keys.capacity() * sizeof(State) + parents.capacity() * sizeof(Parent); }
        bool Insert(State s, Parent p) {
            if ((count + 1) * 2 > keys.size()) Grow(keys.size() * 2);
            const size_t i = Slot(s);
            if (keys[i] == s) return false;
            keys[i] = s;
            parents[i] = p;
            ++count;
            return true;
        }
        const Parent& At(State s) const { return parents[Slot(s)]; }

    private:
        size_t Slot(State s) const {
            const size_t mask = keys.size() - 1;
            size_t i = static_cast<size_t>((s * 0x9E3779B97F4A7C15ull) >> 20) & mask;
            while (keys[i] != EMPTY && keys[i] != s) i = (i + 1) & mask;
            return i;
        }
        void Grow(size_t capacity) {
            std::vector<State> old_keys = std::move(keys);
            std::vector<Parent> old_parents = std::move(parents);
            keys.assign(capacity, EMPTY);
            parents.assign(capacity, Parent{});
            for (size_t i = 0; i < old_keys.size(); ++i)
                if (old_keys[i] != EMPTY) {
                    const size_t j = Slot(old_keys[i]);
                    keys[j] = old_keys[i];
                    parents[j] = old_parents[i];
                }
        }
        std::vector<State> keys;
        std::vector<Parent> parents;
        size_t count = 0;
    };

    Board& board;
    State from;
    State root;
    State goal = 0;
    size_t state_limit;
    Status status = RUNNING;
    Seen seen;
    std::vector<State> frontier, next;
    size_t cursor = 0;
    int depth = 0;
};

}  // namespace board
