/*
 * Builds the segments of a square lattice on the y = 0 plane, a pair per step.
 */
#include "board/TilesRuler.h"

namespace board {

std::vector<std::pair<platform::Vec3, platform::Vec3>> TilesRuler::Lines() {
    std::vector<std::pair<platform::Vec3, platform::Vec3>> out;
    for (int step = 0; step <= 13; ++step) {
        // The last step gives i = 26, so z ends at -12 and x at 12.
        float i = SPACING * static_cast<float>(step);
        out.push_back({{-HALF_SIZE, 0, HALF_SIZE - i}, {HALF_SIZE, 0, HALF_SIZE - i}});
        out.push_back({{i - HALF_SIZE, 0, HALF_SIZE}, {i - HALF_SIZE, 0, -HALF_SIZE}});
    }
    return out;
}

}  // namespace board
