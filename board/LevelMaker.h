// Authoring tool of a level's board: places new floor cells from the floor
// template under the board's container, starting at the first cell's place.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/ContentRef.h"

namespace board {

class CellObject;

class LevelMaker : public platform::Component {
public:
    static constexpr int START_CELL_X = 1;
    static constexpr int START_CELL_Z = 1;
    static constexpr int X_CELL_COUNT = 8;
    static constexpr int Z_CELL_COUNT = 10;

    platform::Transform* level_map_cont = nullptr;
    platform::TemplateRef floor;
    platform::TemplateRef wall;
    std::vector<platform::GameObject*> all_objects;
    std::vector<std::vector<CellObject*>> grid;
    platform::Transform* indicator_transform = nullptr;

    void Start() override;

    platform::Vec3 GetNewPos() const { return {static_cast<float>(START_CELL_X), 0.5f, static_cast<float>(START_CELL_Z)}; }
    platform::GameObject* AddObject();
};

}  // namespace board
