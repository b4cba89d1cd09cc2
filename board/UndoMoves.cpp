/*
 * Keeps a stack of moves that the first AddMove creates. AddObstacle writes into the newest entry,
 * so it must follow the AddMove it belongs to; on an empty stack it does nothing.
 */
#include "board/UndoMoves.h"

#include <algorithm>

namespace board {

void UndoMoves::AddMove(SlideObject* obj, platform::Vec3 direction, platform::Vec3 position) {
    if (!all_moves) all_moves.emplace();
    UndoMoveData entry;
    entry.SetData(obj, direction, position);
    all_moves->push_back(entry);
}

void UndoMoves::AddObstacle(ObstacleObject* obstacle) {
    if (UndoMoveData* last = GetLastUndoData()) last->SetObstacle(obstacle);
}

UndoMoveData* UndoMoves::GetLastUndoData() {
    if (!all_moves || all_moves->empty()) return nullptr;
    // The pointer goes stale once a move is added or removed.
    return &all_moves->back();
}

bool UndoMoves::Undo() {
    if (!all_moves || all_moves->empty()) return false;
    // Copied and popped first, so the stack no longer holds the entry while it is reverted.
    UndoMoveData entry = all_moves->back();
    all_moves->pop_back();
    entry.Undo();
    return true;
}

void UndoMoves::ForgetObject(const SlideObject* obj) {
    if (!all_moves) return;
    std::erase_if(*all_moves, [obj](const UndoMoveData& e) { return e.slide_object == obj; });
}

}  // namespace board
