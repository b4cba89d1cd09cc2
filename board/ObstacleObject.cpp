#include "board/ObstacleObject.h"

#include "board/TruckPlatform.h"

namespace board {

void ObstacleObject::Break() {
    if (broken) return;
    broken = true;
    if (TruckPlatform::itself) TruckPlatform::itself->AddObstacleToUndoList(this);
}

void ObstacleObject::Restore() { broken = false; }

}  // namespace board
