// A board obstacle that a sliding object can break; undo restores it.
// Only what the undo stack relies on lives here: breaking and restoring.
#pragma once

#include "platform/core/Component.h"

namespace board {

class ObstacleObject : public platform::Component {
public:
    bool broken = false;

    virtual void Break();
    virtual void Restore();
};

}  // namespace board
