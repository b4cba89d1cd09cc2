// The fewest moves that bring every piece onto the goals, over packed
// states (one byte per piece: its pivot's lattice index). States that
// differ only by exchanging two pieces of equal shape count as one.
//
// Best-first by moves made plus an estimate of the moves still needed: the
// sum over the pieces of the fewest moves each could reach the goals in if
// the others stopped it wherever it liked (Board::MovesToGoal). A move
// changes one piece by one such step at most, so the estimate never
// overshoots and falls by at most one per move: the first solution found
// is optimal. Against a plain breadth-first search it skips the wide last
// layers, where most states still have every piece to bring in.
//
// The search runs in slices (a number of states expanded per call), so a
// caller without threads can spread it over frames, and it stops at a
// state limit.
//
// Board needs: State, Pieces(), Slide(s, piece, dir), Solved(s),
// MovesToGoal(piece, index), Canonical(s), Get(s, piece), Set(s, piece, index).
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

// The state with the pivots of pieces of equal shape in ascending order:
// exchanging two equal pieces gives the same state.
template <class Board>
typename Board::State SortEqualPieces(const Board& board, typename Board::State s) {
    const auto& pieces = board.Pieces();
    const int n = static_cast<int>(pieces.size());
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            if (pieces[static_cast<size_t>(i)].shape == pieces[static_cast<size_t>(j)].shape && Board::Get(s, j) < Board::Get(s, i)) {
                const int a = Board::Get(s, i), b = Board::Get(s, j);
                s = Board::Set(Board::Set(s, i, b), j, a);
            }
    return s;
}

template <class Board>
class StateSearch {
public:
    using State = typename Board::State;
    enum Status { RUNNING, SOLVED, UNSOLVABLE, EXHAUSTED };

    StateSearch(Board& board, State from, size_t state_limit) : board(board), from(from), state_limit(state_limit) {
        slot_keys.assign(size_t{1} << 10, EMPTY);
        slot_nodes.assign(size_t{1} << 10, 0);
        const State root = board.Canonical(from);
        Add(root, Node{root, NONE, 0, Estimate(root), 0, 0});
        if (board.Solved(root)) {
            goal = 0;
            status = SOLVED;
        }
    }

    // Expands up to `budget` states; the status after the slice.
    Status Step(size_t budget) {
        const int n = static_cast<int>(board.Pieces().size());
        while (status == RUNNING && budget > 0) {
            while (cost < buckets.size() && buckets[cost].empty()) ++cost;
            if (cost >= buckets.size()) {
                status = UNSOLVABLE;
                break;
            }
            const uint32_t index = buckets[cost].back();
            buckets[cost].pop_back();
            const Node node = nodes[index];
            if (node.moves + node.estimate != cost) continue;   // reached by a shorter way since
            --budget;
            const State s = node.state;
            const uint8_t moves = static_cast<uint8_t>(node.moves + 1);
            for (int p = 0; p < n && status == RUNNING; ++p) {
                const int at = Board::Get(s, p);
                for (int d = 0; d < 4; ++d) {
                    const int to = board.Slide(s, p, d);
                    if (to == at) continue;
                    const State t = board.Canonical(Board::Set(s, p, to));
                    const Node child{t, index, moves, 0, static_cast<uint8_t>(at), static_cast<uint8_t>(d)};
                    uint32_t known = Find(t);
                    if (known != NONE) {
                        if (nodes[known].moves <= moves) continue;
                        const uint8_t estimate = nodes[known].estimate;
                        nodes[known] = child;
                        nodes[known].estimate = estimate;
                    } else {
                        known = Add(t, child);
                        nodes[known].estimate = Estimate(t);
                        if (board.Solved(t)) {
                            goal = known;
                            status = SOLVED;
                            break;
                        }
                    }
                    Push(known);
                }
            }
            if (status == RUNNING && nodes.size() > state_limit) status = EXHAUSTED;
        }
        return status;
    }

    Status Run() {
        while (Step(4096) == RUNNING) {
        }
        return status;
    }

    Status GetStatus() const { return status; }
    size_t States() const { return nodes.size(); }
    size_t Bytes() const {
        size_t queued = 0;
        for (const auto& b : buckets) queued += b.capacity();
        return nodes.capacity() * sizeof(Node) + slot_keys.capacity() * (sizeof(State) + sizeof(uint32_t)) + queued * sizeof(uint32_t);
    }

    // The moves of an optimal solution from `from`, the pieces named as
    // they are there (the canonical states forget which piece is which).
    std::vector<SearchMove> Solution() {
        std::vector<SearchMove> moves;
        if (status != SOLVED) return moves;
        std::vector<const Node*> chain;
        for (uint32_t i = goal; nodes[i].parent != NONE; i = nodes[i].parent) chain.push_back(&nodes[i]);
        const int n = static_cast<int>(board.Pieces().size());
        State real = from;
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            int piece = -1;
            for (int i = 0; i < n; ++i)
                if (Board::Get(real, i) == (*it)->pivot) piece = i;
            if (piece < 0) return {};   // pieces overlapping at the start
            moves.push_back({piece, (*it)->dir, (*it)->pivot});
            real = Board::Set(real, piece, board.Slide(real, piece, (*it)->dir));
        }
        return moves;
    }

private:
    static constexpr uint32_t NONE = ~uint32_t{0};
    static constexpr int DEAD = 255;
    // No state is all ones: lattice index 255 is never used.
    static constexpr State EMPTY = ~State{0};

    struct Node {
        State state;
        uint32_t parent;
        uint8_t moves;
        uint8_t estimate;   // moves still needed at least
        uint8_t pivot;      // the moved piece's pivot before the move
        uint8_t dir;
    };

    // DEAD when a piece can reach no goal: no move ever brings it back, so
    // the state is kept as seen but never expanded.
    uint8_t Estimate(State s) const {
        int sum = 0;
        for (int p = 0; p < static_cast<int>(board.Pieces().size()); ++p) {
            const int m = board.MovesToGoal(p, Board::Get(s, p));
            if (m == DEAD) return DEAD;
            sum += m;
        }
        return static_cast<uint8_t>(sum < DEAD ? sum : DEAD - 1);
    }

    void Push(uint32_t index) {
        if (nodes[index].estimate == DEAD) return;
        const size_t f = static_cast<size_t>(nodes[index].moves) + nodes[index].estimate;
        if (f >= buckets.size()) buckets.resize(f + 1);
        buckets[f].push_back(index);
        if (f < cost) cost = f;
    }

    // Open addressing with linear probing.
    size_t Slot(State s) const {
        const size_t mask = slot_keys.size() - 1;
        size_t i = static_cast<size_t>((s * 0x9E3779B97F4A7C15ull) >> 20) & mask;
        while (slot_keys[i] != EMPTY && slot_keys[i] != s) i = (i + 1) & mask;
        return i;
    }
    uint32_t Find(State s) const {
        const size_t i = Slot(s);
        return slot_keys[i] == s ? slot_nodes[i] : NONE;
    }
    uint32_t Add(State s, const Node& node) {
        if ((nodes.size() + 1) * 2 > slot_keys.size()) Grow();
        const size_t i = Slot(s);
        slot_keys[i] = s;
        slot_nodes[i] = static_cast<uint32_t>(nodes.size());
        nodes.push_back(node);
        if (node.parent == NONE) Push(slot_nodes[i]);
        return slot_nodes[i];
    }
    void Grow() {
        slot_keys.assign(slot_keys.size() * 2, EMPTY);
        slot_nodes.assign(slot_keys.size(), 0);
        for (uint32_t n = 0; n < nodes.size(); ++n) {
            const size_t i = Slot(nodes[n].state);
            slot_keys[i] = nodes[n].state;
            slot_nodes[i] = n;
        }
    }

    Board& board;
    State from;
    uint32_t goal = NONE;
    size_t state_limit;
    Status status = RUNNING;
    std::vector<Node> nodes;
    std::vector<State> slot_keys;
    std::vector<uint32_t> slot_nodes;
    std::vector<std::vector<uint32_t>> buckets;   // node indices by moves + estimate
    size_t cost = 0;                              // the lowest bucket that may hold a node
};

}  // namespace board
