// A level's board as plain data, answering swipes by the rules of the
// board's free-run walk (LevelMapCont::GetLastEmptyMapCell, run by
// SlideObject::SlideEnd from every cell marker): a piece moves until one of
// its markers meets a wall, a hole, the edge of the board or another piece,
// or a wall stands between two of its own markers. It holds no scene
// objects, so a search can run on any thread (one grid per thread).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "board/LevelDesc.h"

namespace board {

class SlideGrid {
public:
    static constexpr int MAX_PIECES = 8;
    static constexpr int MAX_CELLS = 255;   // lattice index 255 is never a pivot
    using State = uint64_t;                 // byte i: lattice index of piece i's pivot
    using Cells = std::array<uint64_t, 4>;  // one bit per lattice index

    struct Piece {
        char letter = 'A';
        int shape = 0;                       // pieces of equal shape share a number
        std::vector<GridPos> offsets;        // markers relative to the pivot, marker order
    };

    // False with a message when the level has no objects, more than
    // MAX_PIECES, more than MAX_CELLS cells, or a piece off the board.
    bool Load(const LevelDesc& level, std::string& error);

    const std::vector<Piece>& Pieces() const { return pieces; }
    State Start() const { return start; }
    int Width() const { return width; }
    int LatticeSize() const { return width * height; }
    GridPos CellOf(int index) const { return {index % width, index / width}; }
    int IndexOf(GridPos p) const { return p.row * width + p.col; }

    // Where piece i's pivot ends after a swipe in `dir` from state s (the
    // same index when nothing moves).
    int Slide(State s, int piece, int dir);
    bool Solved(State s) const;
    bool OnGoal(State s, int piece) const;
    // The fewest moves that could bring piece i from `index` onto the
    // goals if other pieces stood wherever it needed a stop: never more
    // than it needs on the real board (255 when no goal can be reached).
    int MovesToGoal(int piece, int index) const {
        return to_goal[static_cast<size_t>(piece) * static_cast<size_t>(LatticeSize()) + static_cast<size_t>(index)];
    }
    // Whether piece i with its pivot at `index` stands wholly on cells.
    bool Fits(int piece, int index) const;
    State Canonical(State s) const;

    static int Get(State s, int piece) { return static_cast<int>((s >> (8 * piece)) & 0xff); }
    static State Set(State s, int piece, int index) {
        return (s & ~(State{0xff} << (8 * piece))) | (State{static_cast<uint8_t>(index)} << (8 * piece));
    }

private:
    // A swipe from one pivot on a board without other pieces: how far it
    // runs, and the cells its markers enter at each step (the ones another
    // piece can block).
    struct Run {
        uint8_t steps = 0;
        uint32_t first = 0;    // into entered
        uint8_t per_step = 0;  // cells entered per step
    };

    bool Exists(int col, int row) const;
    bool WallOn(int col, int row, int dir) const;
    bool Blocked(int col, int row, int dir) const;
    void PrepareRuns();
    void PrepareMovesToGoal();
    const Cells& Footprint(int piece, int index) const {
        return footprints[static_cast<size_t>(piece) * static_cast<size_t>(LatticeSize()) + static_cast<size_t>(index)];
    }

    int width = 0, height = 0;
    std::vector<uint8_t> exists, walls, goal;   // per lattice index
    std::vector<Piece> pieces;
    State start = 0;
    std::vector<uint8_t> goal_ok;               // per piece and pivot
    std::vector<uint8_t> to_goal;               // per piece and pivot
    std::vector<Cells> footprints;              // per piece and pivot
    std::vector<Run> runs;                      // per piece, pivot and direction
    std::vector<uint8_t> entered;
    State occupied_state = ~State{0};
    Cells occupied{};
};

}  // namespace board
