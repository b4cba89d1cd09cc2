// Puts breakable obstacles on a level's board where its solution never
// passes but a hasty swipe would: on edges between two open floor cells
// that some first move from the start crosses and no move of the solution
// does, so a player who plays well keeps the no-breakage bonus.
#pragma once

#include <cstdint>
#include <string>

#include "board/LevelDesc.h"

namespace tools {

class LevelObstacles {
public:
    // Adds up to `count` obstacles to `level`, whose objects stand at the
    // start and whose solution is filled in; the number added, -1 (with a
    // message) when the board cannot be loaded.
    static int Place(board::LevelDesc& level, int count, uint32_t seed, std::string& error);
    // Whether a move of the solution crosses an obstacle of the level.
    static bool SolutionBreaksAny(const board::LevelDesc& level, std::string& error);
};

}  // namespace tools
