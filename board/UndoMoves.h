// The level's undo stack, newest entry last. Lives with the level scene.
#pragma once

#include <optional>
#include <vector>

#include "board/UndoMoveData.h"
#include "platform/core/Component.h"

namespace board {

class UndoMoves : public platform::Component {
public:
    std::optional<std::vector<UndoMoveData>> all_moves;

    void AddMove(SlideObject* obj, platform::Vec3 direction, platform::Vec3 position);
    void AddObstacle(ObstacleObject* obstacle);
    UndoMoveData* GetLastUndoData();
    bool Undo();
    int GetUndoMovesCount() const { return all_moves ? static_cast<int>(all_moves->size()) : 0; }
    // Drops the entries of an object that leaves the level (carried away by the truck).
    void ForgetObject(const SlideObject* obj);
};

}  // namespace board
