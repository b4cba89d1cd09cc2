#include "levelflow/Inputs.h"

#include <cmath>

#include "platform/input/Input.h"

namespace levelflow {

Inputs::Inputs() {
    itself = this;
    swiping_treshold = static_cast<float>(platform::Input::ScreenWidth() / 2);
}

// A press held while the scene changed belongs to the scene that went: the
// next manager's detector starts from no swipe.
Inputs::~Inputs() {
    if (itself != this) return;
    itself = nullptr;
    swiping_state = STATE_NOT_SWIPING;
    xPos_origin = xPos_current = swiping_distance = 0;
}

Inputs::SWIPE_SIDE Inputs::CheckForSwiping() {
    using platform::Input;
    if (Input::PointerWentDown()) {
        swiping_state = STATE_SWIPING;
        xPos_origin = Input::PressPosition().x;
    } else if (Input::PointerWentUp()) {
        swiping_distance = xPos_origin = xPos_current = 0;
        swiping_state = STATE_NOT_SWIPING;
    }
    if (swiping_state != STATE_SWIPING) return NONE;
    xPos_current = Input::PointerPosition().x;
    swiping_distance = xPos_current - xPos_origin;
    if (std::fabs(swiping_distance) > swiping_treshold) {
        swiping_state = STATE_NOT_SWIPING;
        return swiping_distance > 0 ? RIGHT : LEFT;
    }
    return NONE;
}

}  // namespace levelflow
