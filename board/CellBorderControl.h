// Border pieces along a cell's outer edges: each side's piece shows exactly
// when the board has no cell beyond that side.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace board {

class LevelMapCont;

class CellBorderControl : public platform::Component {
public:
    platform::GameObject* up_border = nullptr;
    platform::GameObject* down_border = nullptr;
    platform::GameObject* right_border = nullptr;
    platform::GameObject* left_border = nullptr;
    LevelMapCont* level_map = nullptr;
    platform::Vec2 current_pos;
    platform::Transform* this_transform = nullptr;

    void Start() override;

    void SetupWalls();
    void EnableBorder(platform::Vec2 pos, platform::GameObject* border);
};

}  // namespace board
