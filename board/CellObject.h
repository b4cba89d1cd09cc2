// A square board cell, 2 units across. Exactly one of its five visual parts
// is active and decides its type; walls run along the edges at -right (and
// -forward for a corner) of the active part's rotating container.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace board {

class CellPart;

class CellObject : public platform::Component {
public:
    static constexpr int TYPE_FLOOR = 0;
    static constexpr int TYPE_WALL = 1;
    static constexpr int TYPE_CORNER_WALL = 2;
    static constexpr int TYPE_RAMP = 3;
    static constexpr int TYPE_GOAL = 4;
    static constexpr int TYPE_EMPTY = 5;

    platform::GameObject* floor = nullptr;
    platform::GameObject* wall = nullptr;
    platform::GameObject* corner_wall = nullptr;
    platform::GameObject* ramp = nullptr;
    platform::GameObject* goal = nullptr;
    bool act_as_goal = false;
    int type = 0;

    std::vector<platform::GameObject*> all_parts;
    CellPart* active_part = nullptr;
    platform::Vec2 cell_position;
    bool cell_empty = true;
    bool initted = false;
    platform::Transform* this_transform = nullptr;

    void Start() override;

    void Init();
    int GetCellType() const;
    bool IsWall() const;
    bool IsCornerWall() const;
    platform::Vec2 GetCellPos() const { return cell_position; }
    bool GetIfCellEmpty() const { return cell_empty; }
    void SettCellEmpty(bool val) { cell_empty = val; }
    // Horizontal right (R) and forward (F) axes of the active part's walls.
    platform::Vec2 WallRight() const;
    platform::Vec2 WallForward() const;
};

}  // namespace board
