// One entry of the undo stack: the object that moved, the reversed direction
// of its move, its position before the move and an obstacle broken meanwhile.
#pragma once

#include "platform/core/Math.h"

namespace board {

class ObstacleObject;
class SlideObject;

class UndoMoveData {
public:
    SlideObject* slide_object = nullptr;
    platform::Vec3 direction;
    platform::Vec3 position;
    ObstacleObject* broken_obstacle = nullptr;

    void SetData(SlideObject* obj, platform::Vec3 move_direction, platform::Vec3 start_position);
    void SetObstacle(ObstacleObject* obstacle) { broken_obstacle = obstacle; }
    SlideObject* GetSlideObject() const { return slide_object; }
    platform::Vec3 GetDirection() const { return direction; }
    void Undo();
};

}  // namespace board
