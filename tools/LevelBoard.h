// A level's board loaded from its scene into the engine, asked about moves
// through the board's own code: the sliding objects' cell markers and the
// board's free-run walk decide where a swipe ends. The search works on
// packed states (one lattice index per object) and places the objects'
// transforms for each question.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Math.h"

namespace board {
class LevelMapCont;
class SlideObject;
}  // namespace board

namespace tools {

class LevelBoard {
public:
    static constexpr int MAX_OBJECTS = 8;
    using State = uint64_t;   // byte i: lattice index of object i's pivot

    struct Piece {
        board::SlideObject* slide = nullptr;
        std::string name;
        float y = 0;                              // pivot height, kept by every move
        std::vector<platform::Vec2> offsets;      // markers relative to the pivot
        int shape = 0;                            // pieces of equal shape share a number
    };

    // Loads a level scene ("Scenes/Puzzle_levels/Level_004") or a scene document; the
    // engine is emptied first. False with a message when the scene has no
    // board, no objects, or objects off the lattice.
    bool LoadScene(const std::string& scene_path, std::string& error);
    bool LoadDocument(const nlohmann::json& scene, const std::string& file, std::string& error);

    bool bonus = false;            // goals by act_as_goal (bonus map) instead of goal cells
    int gold_move_number = 0;      // the budget authored on the truck platform
    const std::vector<Piece>& Pieces() const { return pieces; }
    State Start() const { return start; }

    // Where the pivot of piece i ends after a swipe in dir from state s
    // (the same lattice index when nothing moves).
    int Slide(State s, int piece, int dir);
    bool Solved(State s) const;
    bool OnGoal(State s, int piece) const;
    // The fewest moves that could bring piece i from a lattice index onto
    // the goals if other pieces stopped it wherever it needed (255: none
    // can); from the board's walks on an otherwise empty board.
    int MovesToGoal(int piece, int index) const { return to_goal[static_cast<size_t>(piece * cols * rows + index)]; }
    // Whether piece i fits with its pivot at a lattice index (every marker
    // on a cell), and the lattice indices its markers then cover.
    bool Fits(int piece, int index) const;
    std::vector<int> Footprint(int piece, int index) const;
    int LatticeSize() const { return cols * rows; }
    // Sorts the pivots of pieces of equal shape, so that exchanging two
    // equal pieces gives the same state.
    State Canonical(State s) const;

    int PieceAt(State s, platform::Vec3 world) const;   // -1 when none
    platform::Vec3 PivotWorld(State s, int piece) const;
    platform::Vec2 LatticePos(int index) const;
    int LatticeIndex(platform::Vec2 pos) const;         // -1 off the lattice
    static int Get(State s, int piece) { return static_cast<int>((s >> (8 * piece)) & 0xff); }
    static State Set(State s, int piece, int index) {
        return (s & ~(State{0xff} << (8 * piece))) | (State{static_cast<uint8_t>(index)} << (8 * piece));
    }

    bool remember = true;          // answer repeated swipes from what earlier walks found
    uint64_t walks = 0;            // board walks asked so far
    uint64_t slides = 0;           // swipes answered, from the walk or remembered

private:
    // What a swipe from one pivot reads: the lattice cells that the
    // piece's markers (and the far ends of their segments) pass over up to
    // one step beyond its run on an otherwise empty board.
    struct Sweep {
        bool ready = false;
        bool usable = false;                   // at most 64 cells
        std::vector<int16_t> cells;
        std::vector<std::pair<uint64_t, uint8_t>> ends;   // occupancy of `cells` -> end pivot; few per sweep
    };

    bool Collect(std::string& error);
    void Place(State s, int moving);
    void PlaceAlone(int piece, int index);
    int Walk(int piece, int dir);
    void PrepareSweep(Sweep& sweep, int piece, int index, int dir);
    void Occupancy(State s);
    void PrepareMovesToGoal();

    board::LevelMapCont* map = nullptr;
    std::vector<Piece> pieces;
    State start = 0;
    float min_x = 0, min_z = 0;
    int cols = 0, rows = 0;
    std::vector<uint8_t> goal_ok;   // per piece and lattice index: every marker on a goal
    std::vector<uint8_t> to_goal;   // per piece and lattice index
    State placed = ~State{0};
    int placed_moving = -2;
    std::vector<Sweep> sweeps;            // per piece, pivot and direction
    std::vector<int8_t> owner;            // per lattice index: the piece there, -1 free
    std::vector<std::vector<int16_t>> footprints;   // per piece and pivot: the lattice cells covered
    State owner_state = ~State{0};
};

}  // namespace tools
