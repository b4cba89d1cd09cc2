/*
 * Keeps one move ready for reversal: SetData negates the direction, and Undo hands it to the
 * object with the old position.
 */
#include "board/UndoMoveData.h"

#include "board/ObstacleObject.h"
#include "board/SlideObject.h"

namespace board {

void UndoMoveData::SetData(SlideObject* obj, platform::Vec3 move_direction, platform::Vec3 start_position) {
    slide_object = obj;
    direction = -move_direction;
    position = start_position;
}

void UndoMoveData::Undo() {
    if (slide_object) slide_object->UndoMove(direction, position);
    if (broken_obstacle) broken_obstacle->Restore();
}

}  // namespace board
