// Candidate boards by search. For each random board (floor, walls, holes,
// a goal strip down the right edge where the truck stands) every placement of the objects is
// enumerated, the board's own slides give the moves between placements,
// and a breadth-first search backwards from the solved placements gives
// every placement's distance to a solution. The farthest starts are kept,
// ranked by optimum and then by how many distinct first moves lead nowhere
// (into a dead end, or no closer to a solution).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "board/LevelDesc.h"

namespace tools {

struct GenerateOptions {
    int width = 5, height = 5;
    int objects = 2;          // single-cell objects
    int long_objects = 0;     // two-cell objects
    // Kinds of the two-cell objects, taken in turn: "crate" (in a column),
    // "crate-row", "cow" (in a row), "horse" (in a column). Objects in a row
    // need a goal strip two columns wide.
    std::vector<std::string> long_kinds = {"crate"};
    int goal_width = 1;       // columns of the goal strip at the right edge (1 or 2)
    int obstacles = 0;        // breakable obstacles beside the solution's paths
    int walls = 2, holes = 1;
    int boards = 40;
    int keep = 3;
    uint32_t seed = 1;
    int min_moves = 1, max_moves = 99;
    std::string name = "Level_000";
    std::string area = "SUBURBS";
    bool bonus = false;
    size_t placement_limit = 250000;
};

struct Candidate {
    board::LevelDesc level;          // objects at the start, solution filled in
    int optimum = 0;
    int dead_first_moves = 0; // real first moves that lead nowhere
    int first_moves = 0;      // real first moves in all
    size_t placements = 0;
};

class LevelGenerator {
public:
    static std::vector<Candidate> Generate(const GenerateOptions& options);
    // Distance search for one board; the objects of `level` give the
    // shapes, their positions are ignored. Fills the best start.
    static bool SearchBoard(const board::LevelDesc& level, const GenerateOptions& options, Candidate& best);
    // A random board of the given size; deterministic for a seed.
    static board::LevelDesc RandomBoard(const GenerateOptions& options, uint32_t seed);
};

}  // namespace tools
