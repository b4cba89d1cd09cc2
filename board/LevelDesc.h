// A puzzle level as its text form and the workshop hold it: a rectangular
// lattice of cells (row 0 is the far, +z edge), the sliding objects with
// their cells in marker order, and the authored solution.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace board {

// Board directions in the order the tool numbers them.
enum Dir : int { DIR_RIGHT = 0, DIR_LEFT = 1, DIR_UP = 2, DIR_DOWN = 3 };
inline constexpr int DIR_DX[4] = {1, -1, 0, 0};
inline constexpr int DIR_DZ[4] = {0, 0, 1, -1};
inline constexpr const char* DIR_NAMES[4] = {"right", "left", "up", "down"};

// Wall sides of a cell, as bits.
inline constexpr uint8_t WALL_N = 1, WALL_E = 2, WALL_S = 4, WALL_W = 8;

struct CellDesc {
    enum Kind : int { HOLE = 0, FLOOR = 1, GOAL = 2, RAMP = 3 };
    int kind = HOLE;
    bool act_as_goal = false;
    uint8_t walls = 0;
    char object = 0;   // letter of the object standing here, 0 if none
};

struct GridPos {
    int col = 0, row = 0;
    bool operator==(const GridPos&) const = default;
};

struct ObjectDesc {
    char letter = 'A';
    std::string kind = "box";          // box, crate, or an animal: sheep, cow, horse
    std::vector<GridPos> cells;        // marker order: first is the pivot, each next a neighbour
    bool IsAnimal() const { return kind != "box" && kind != "crate"; }
};

// A breakable obstacle on the edge between a cell and its neighbour in `dir`
// (Templates/Obstacles/Flowerpot): pieces crossing the edge break it.
struct ObstacleDesc {
    GridPos cell;
    int dir = DIR_RIGHT;
    bool operator==(const ObstacleDesc&) const = default;
};

struct MoveDesc {
    char object = 'A';
    int dir = DIR_RIGHT;
    bool operator==(const MoveDesc&) const = default;
};

struct LevelDesc {
    std::string name;                  // Level_012 or a bonus scene name
    std::string area = "SUBURBS";      // MAP_TYPE name of the open-world area
    bool bonus = false;
    int margin = 1;                    // budget = optimum + margin
    int budget = 0;                    // 0 until derived
    int width = 0, height = 0;
    std::vector<CellDesc> cells;       // row-major, width * height
    std::vector<ObjectDesc> objects;
    std::vector<MoveDesc> solution;    // moves by object letter, from the start
    std::vector<ObstacleDesc> obstacles;

    CellDesc& At(int col, int row) { return cells[static_cast<size_t>(row * width + col)]; }
    const CellDesc& At(int col, int row) const { return cells[static_cast<size_t>(row * width + col)]; }
    bool Inside(int col, int row) const { return col >= 0 && row >= 0 && col < width && row < height; }
    // World position of a cell centre: the bottom-left cell sits at (1, 1).
    float WorldX(int col) const { return 1.0f + 2.0f * static_cast<float>(col); }
    float WorldZ(int row) const { return 1.0f + 2.0f * static_cast<float>(height - 1 - row); }
    const ObjectDesc* Object(char letter) const {
        for (const ObjectDesc& o : objects)
            if (o.letter == letter) return &o;
        return nullptr;
    }
};

}  // namespace board
