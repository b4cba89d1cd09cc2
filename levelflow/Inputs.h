// Horizontal swipe detector over the whole screen: a swipe longer than half
// the screen's width is reported once per press. Its data is static and
// survives scene loads.
#pragma once

namespace levelflow {

class Inputs {
public:
    static constexpr int STATE_NOT_SWIPING = 0;
    static constexpr int STATE_SWIPING = 1;
    enum SWIPE_SIDE { NONE = 0, LEFT = 1, RIGHT = 2 };

    static inline Inputs* itself = nullptr;
    static inline int swiping_state = STATE_NOT_SWIPING;
    static inline float xPos_origin = 0;
    static inline float xPos_current = 0;
    static inline float swiping_distance = 0;
    static inline float swiping_treshold = 0;

    Inputs();
    ~Inputs();
    static SWIPE_SIDE CheckForSwiping();
};

}  // namespace levelflow
