// The hidden tap spot of the console: a screen rectangle in the top-left
// corner. New presses inside it count up, a press anywhere else starts the
// count again.
#pragma once

#include "platform/core/Math.h"

namespace Pebblin::Utils::Debug::Console {

class ActionButton {
public:
    static constexpr float SIZE = 120.0f;   // pixels, a square

    static inline int actions_couted = 0;

    // The spot on a screen of this size (origin bottom-left).
    static bool Contains(platform::Vec2 screen_point, int screen_width, int screen_height);
    // One frame: counts this frame's new press, if any.
    static void Update();
    static void Reset() { actions_couted = 0; }
};

}  // namespace Pebblin::Utils::Debug::Console
