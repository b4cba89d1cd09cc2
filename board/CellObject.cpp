/*
 * Turns the authored parts of a cell into what the board asks for: a grid position, a type and the
 * wall axes. Init has to run before the queries, since it fills the part list and picks the active
 * part they read; Start runs it only if that has not happened yet.
 */
#include "board/CellObject.h"

#include "board/CellPart.h"
#include "platform/core/GameObject.h"

namespace board {

using platform::Vec2;

void CellObject::Start() {
    if (!initted) Init();
}

void CellObject::Init() {
    this_transform = transform();
    platform::Vec3 p = this_transform->Position();
    cell_position = {static_cast<float>(platform::Mathf::RoundToInt(p.x)), static_cast<float>(platform::Mathf::RoundToInt(p.z))};
    // The order must match the TYPE_ constants, because GetCellType returns the index: a shown
    // ramp sits at 3, which is TYPE_RAMP.
    all_parts = {floor, wall, corner_wall, ramp, goal};
    active_part = nullptr;
    for (platform::GameObject* part : all_parts) {
        if (!part || !part->ActiveSelf()) continue;
        if (auto* cp = part->GetComponent<CellPart>()) active_part = cp;
    }
    initted = true;
}

int CellObject::GetCellType() const {
    // The goal flag wins over the shown part, so a flagged floor cell reports 4, not 0.
    if (act_as_goal) return TYPE_GOAL;
    if (!active_part) return -1;
    for (size_t i = 0; i < all_parts.size(); ++i)
        if (all_parts[i] && all_parts[i] == active_part->game_object) return static_cast<int>(i);
    return -1;
}

bool CellObject::IsWall() const { return active_part && wall && active_part->game_object == wall; }
bool CellObject::IsCornerWall() const { return active_part && corner_wall && active_part->game_object == corner_wall; }

Vec2 CellObject::WallRight() const {
    if (!active_part) return {};
    platform::Vec3 r = active_part->RotatingTransform()->Right();
    return {r.x, r.z};
}

Vec2 CellObject::WallForward() const {
    if (!active_part) return {};
    platform::Vec3 f = active_part->RotatingTransform()->Forward();
    return {f.x, f.z};
}

}  // namespace board
