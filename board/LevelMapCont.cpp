/*
 * Answers questions about the level's grid by searching the cells gathered in Awake, and works out
 * how far a piece can slide. GetLastEmptyMapCell walks cell by cell, asking CheckIfWall about
 * edges and CheckIfCellExistAndEmpty about the cell ahead. Both skip cells whose cell_empty flag
 * is off, the flag MarkCellEmpty sets.
 */
#include "board/LevelMapCont.h"

#include "board/CellObject.h"
#include "board/SlideObject.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace board {

using platform::Vec2;

void LevelMapCont::Awake() {
    itself = this;
    this_transform = transform();
    AllCells();
}

// The board of an unloaded level must not answer for the next one.
void LevelMapCont::OnDestroy() {
    if (itself == this) itself = nullptr;
}

void LevelMapCont::AllCells() {
    cell_objects.clear();
    for (platform::Transform* child : this_transform->Children()) {
        auto* cell = child->game_object->GetComponent<CellObject>();
        if (!cell) continue;
        // Init runs even on cells already initialised, so another call picks up moved cells and
        // switched parts.
        cell->Init();
        cell_objects.push_back(cell);
    }
}

int LevelMapCont::GetCellTypeAtPos(Vec2 pos) const {
    const CellObject* cell = GetCellAtPos(pos);
    // No cell gives TYPE_EMPTY, while a cell with no active part gives -1 unless it acts as a
    // goal.
    return cell ? cell->GetCellType() : CellObject::TYPE_EMPTY;
}

CellObject* LevelMapCont::GetCellAtPos(Vec2 pos) const {
    for (CellObject* cell : cell_objects)
        if (SamePosition(cell->cell_position, pos)) return cell;
    return nullptr;
}

void LevelMapCont::MarkCellEmpty(Vec2 pos, bool val) {
    for (CellObject* cell : cell_objects)
        if (SamePosition(cell->cell_position, pos)) cell->cell_empty = val;
}

bool LevelMapCont::CheckIfCellExistAndEmpty(Vec2 pos, Vec2) const {
    for (const CellObject* cell : cell_objects)
        if (cell->cell_empty && SamePosition(cell->cell_position, pos)) return true;
    return false;
}

// Walls lie at -right, so with right = (1, 0), leaving along (-1, 0) is blocked when invert is
// false and entering along (1, 0) when it is true. An occupied cell reports no wall, so a piece's
// own cells must be marked empty for their walls to count.
bool LevelMapCont::CheckIfWall(Vec2 pos, Vec2 dir, bool invert) const {
    const CellObject* cell = nullptr;
    for (const CellObject* c : cell_objects)
        if (c->cell_empty && SamePosition(c->cell_position, pos)) {
            cell = c;
            break;
        }
    if (!cell) return false;
    float e = invert ? 1.0f : -1.0f;
    bool wall = cell->IsWall();
    bool corner = cell->IsCornerWall();
    if ((wall || corner) && SamePosition(dir, cell->WallRight() * e)) return true;
    return corner && SamePosition(dir, cell->WallForward() * e);
}

Vec2 LevelMapCont::GetLastEmptyMapCell(const SlideObject* obj, Vec2 start, Vec2 dir) const {
    // Marker positions do not change during the walk; read them once.
    Vec2 points_buffer[16];
    std::vector<Vec2> points_heap;
    Vec2* points = points_buffer;
    size_t count = obj ? obj->cell_points.size() : 0;
    if (count > 16) {
        points_heap.resize(count);
        points = points_heap.data();
    }
    size_t n = 0;
    for (size_t i = 0; i < count; ++i) {
        const platform::Transform* t = obj->cell_points[i];
        if (!t) continue;
        platform::Vec3 w = t->Position();
        points[n++] = {w.x, w.z};
    }

    Vec2 pos = start;
    int steps = 0;
    for (;;) {
        if (CheckIfWall(pos, dir, false)) return pos;
        // Cells are 2 units apart, so dir needs length 1 for next to land on a cell.
        Vec2 next = pos + dir * 2.0f;
        if (CheckIfWall(next, dir, true)) return pos;
        if (n >= 2) {
            Vec2 moved = next - start;
            for (size_t i = 0; i + 1 < n; ++i) {
                // A wall must not end up between two neighbouring markers. From (1, 1) along (1,
                // 0), moved is (2, 0); markers (1, 1) and (1, 3) give s = (0, 1) and p = (3, 1),
                // so the edge between (3, 1) and (3, 3) is tested from both cells.
                Vec2 s = (points[i + 1] - points[i]).Normalized();
                Vec2 p = points[i] + moved;
                if (CheckIfWall(p, s, false) || CheckIfWall(p + s * 2.0f, s, true)) return pos;
            }
        }
        bool free = CheckIfCellExistAndEmpty(next, dir);
        ++steps;
        // Bounds the walk; past the limit it still takes this step if the cell is free, then
        // stops.
        if (steps > MAX_WALK_STEPS) {
            if (free) pos = next;
            platform::Log::Info("LOOP CRASHED");
            return pos;
        }
        if (!free) return pos;
        pos = next;
    }
}

}  // namespace board
