// The board of a puzzle level: its cells (the board's direct children), the
// questions asked about a position, and the free-run walk of a sliding
// object. Positions are board vectors (world x, world z); two positions are
// the same when their squared distance is below 1e-10.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace board {

class CellObject;
class SlideObject;

class LevelMapCont : public platform::Component {
public:
    static constexpr int MAX_WALK_STEPS = 50;

    static inline LevelMapCont* itself = nullptr;

    std::vector<CellObject*> cell_objects;
    platform::Transform* this_transform = nullptr;

    void Awake() override;
    void OnDestroy() override;

    void AllCells();
    const std::vector<CellObject*>& GetAllCells() const { return cell_objects; }
    int GetCellTypeAtPos(platform::Vec2 pos) const;
    CellObject* GetCellAtPos(platform::Vec2 pos) const;
    void MarkCellEmpty(platform::Vec2 pos, bool val);
    bool CheckIfCellExistAndEmpty(platform::Vec2 pos, platform::Vec2 dir) const;
    bool CheckIfWall(platform::Vec2 pos, platform::Vec2 dir, bool invert) const;
    platform::Vec2 GetLastEmptyMapCell(const SlideObject* obj, platform::Vec2 current_pos, platform::Vec2 dir) const;

    static bool SamePosition(platform::Vec2 a, platform::Vec2 b) { return (a - b).SqrLength() < 1e-10f; }
};

}  // namespace board
