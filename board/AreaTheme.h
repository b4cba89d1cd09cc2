// Dresses a level in its area's colours: the sky behind the board, the
// ground under it, the cells' floors, the walls on them and the border
// pieces along the board's edges, so each area of the game looks its own.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {
class MeshRenderer;
}

namespace board {

class AreaTheme : public platform::Component {
public:
    struct Theme {
        platform::Color sky, ground, floor, wall, border;
    };

    platform::MeshRenderer* ground = nullptr;
    static constexpr const char* BORDERS_NAME = "Borders";   // the board's border pieces, when it has them
    int area_type = -1;                        // a MAP_TYPE; -1: the truck platform's area

    // The theme of a MAP_TYPE area (suburbs for anything that is no area).
    static const Theme& ForArea(int area);

    void Start() override;
};

}  // namespace board
