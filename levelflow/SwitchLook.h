// The look of an on/off switch: one child drawn while the toggle is on (the
// green track with the knob to the right), another while it is off (grey,
// knob to the left). It follows the toggle every frame, so a value set
// without a change event (a stored answer shown on opening) is drawn too.
#pragma once

#include "platform/core/Component.h"

namespace platform {
class GameObject;
class Toggle;
}

namespace levelflow {

class SwitchLook : public platform::Component {
public:
    platform::Toggle* toggle = nullptr;  // found on the same object when not set
    platform::GameObject* on_look = nullptr;
    platform::GameObject* off_look = nullptr;

    void OnEnable() override;
    void Update(float dt) override;

private:
    void Show();
};

}  // namespace levelflow
