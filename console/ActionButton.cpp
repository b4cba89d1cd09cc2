/*
 * Update judges a new press by Contains and leaves the count alone in frames without one. With the
 * origin at the bottom, a screen 1920 pixels high puts the square at y 1800 to 1920, edges
 * included.
 */
#include "console/ActionButton.h"

#include "platform/input/Input.h"

namespace Pebblin::Utils::Debug::Console {

bool ActionButton::Contains(platform::Vec2 p, int /*screen_width*/, int screen_height) {
    return p.x >= 0.0f && p.x <= SIZE && p.y <= static_cast<float>(screen_height) && p.y >= static_cast<float>(screen_height) - SIZE;
}

void ActionButton::Update() {
    if (!platform::Input::PointerWentDown()) return;
    if (Contains(platform::Input::PressPosition(), platform::Input::ScreenWidth(), platform::Input::ScreenHeight()))
        ++actions_couted;
    else
        actions_couted = 0;
}

}  // namespace Pebblin::Utils::Debug::Console
