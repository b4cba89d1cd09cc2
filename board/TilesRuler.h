// Editor ruler: red lines every 2 units over the board area, so cells can
// be placed on the lattice. Drawn only in an editor view; the running game
// draws nothing.
#pragma once

#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace board {

class TilesRuler : public platform::Component {
public:
    static constexpr float HALF_SIZE = 14.0f;
    static constexpr float SPACING = 2.0f;
    static constexpr platform::Color LINE_COLOR = {1, 0, 0, 1};

    // The ruler's line segments, lines along x first for each step.
    static std::vector<std::pair<platform::Vec3, platform::Vec3>> Lines();
};

}  // namespace board
