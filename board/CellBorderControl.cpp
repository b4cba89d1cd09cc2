/*
 * Shows a border piece on each side where the neighbouring cell is empty and hides it elsewhere.
 * Start rounds the object's world x and z to whole numbers, then checks the four neighbours once,
 * so the map must be filled by then.
 */
#include "board/CellBorderControl.h"

#include "board/CellObject.h"
#include "board/LevelMapCont.h"
#include "platform/core/GameObject.h"

namespace board {

void CellBorderControl::Start() {
    level_map = LevelMapCont::itself;
    this_transform = transform();
    platform::Vec3 p = this_transform->Position();
    current_pos = {static_cast<float>(platform::Mathf::RoundToInt(p.x)), static_cast<float>(platform::Mathf::RoundToInt(p.z))};
    SetupWalls();
}

void CellBorderControl::SetupWalls() {
    // Cells are two units across, so from (4, 6) the upper neighbour is (4, 8).
    EnableBorder(current_pos + platform::Vec2{0, 1} * 2.0f, up_border);
    EnableBorder(current_pos + platform::Vec2{-1, 0} * 2.0f, left_border);
    EnableBorder(current_pos + platform::Vec2{1, 0} * 2.0f, right_border);
    EnableBorder(current_pos + platform::Vec2{0, -1} * 2.0f, down_border);
}

void CellBorderControl::EnableBorder(platform::Vec2 pos, platform::GameObject* border) {
    // Without a board nothing is known to be outside; leave the piece as authored.
    if (!border || !level_map) return;
    border->SetActive(level_map->GetCellTypeAtPos(pos) == CellObject::TYPE_EMPTY);
}

}  // namespace board
