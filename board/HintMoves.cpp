#include "board/HintMoves.h"

namespace board {

void HintMoves::Init(const std::vector<SlideObject*>& objects, TruckPlatform* platform, UndoMoves* undo) {
    slide_objects = objects;
    truck_platform = platform;
    undo_moves = undo;
    recorded_moves.clear();
}

void HintMoves::AddMove(platform::Vec3 position, float x, float z) { recorded_moves.push_back({position, x, z}); }

bool HintMoves::CorrectMove(const SlideObject* obj, platform::Vec3 direction) const {
    return obj && obj == hinted_object && (direction - hinted_direction).SqrLength() < 1e-10f;
}

}  // namespace board
