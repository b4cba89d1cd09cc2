// A window of the first-launch privacy flow over the start screen: opened
// and closed by the flow, which only asks whether it is still up. The
// game's pop-up window is one.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace Pebblin {

class ConsentWindow : public platform::Component {
public:
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // Up: shown, or still playing its closing animation.
    bool IsUp() const { return game_object->ActiveSelf(); }
};

}  // namespace Pebblin
