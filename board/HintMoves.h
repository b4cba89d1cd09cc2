// The level's hint controller as far as play relies on it: whether hints are
// running, which swipe is the hinted one, and the recording of the moves
// the player makes (the solution recorder).
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace board {

class SlideObject;
class TruckPlatform;
class UndoMoves;

class HintMoves : public platform::Component {
public:
    static constexpr int STATE_IDLE = 0;

    struct RecordedMove {
        platform::Vec3 position;
        float x = 0, z = 0;
    };

    int state = STATE_IDLE;
    std::vector<SlideObject*> slide_objects;
    TruckPlatform* truck_platform = nullptr;
    UndoMoves* undo_moves = nullptr;
    std::vector<RecordedMove> recorded_moves;
    // The swipe a running hint waits for.
    SlideObject* hinted_object = nullptr;
    platform::Vec3 hinted_direction;

    void Init(const std::vector<SlideObject*>& objects, TruckPlatform* platform, UndoMoves* undo);
    void AddMove(platform::Vec3 position, float x, float z);
    bool CorrectMove(const SlideObject* obj, platform::Vec3 direction) const;
};

}  // namespace board
