// The tap and animation-end hooks of one object of the privacy policy's
// try-again pop-up. A tap (the object's button) runs the tap action; the
// animation-end action runs when the object's animation reports its end,
// or when a frame finds that the animation played in the frame before and
// has stopped.
#pragma once

#include <functional>
#include <string>

#include "platform/core/Component.h"

namespace Pebblin {

class PrivacyPolicyCallbacks : public platform::Component {
public:
    // The animator state that plays while a pressed button animates.
    static constexpr const char* PRESS_STATE = "press";

    std::function<void()> tap_action;
    std::function<void()> animation_end_action;

    static void RegisterType();
    void Awake() override;
    void Update(float dt) override;

    void OnTap();
    // The object's animation and sound; without an animation it ends at the next frame.
    void PlayAnimationAndSound();
    // Also the animation event's operation.
    void OnAnimationEnd();

private:
    bool was_playing = false;
    bool end_pending = false;
    bool listening = false;
};

}  // namespace Pebblin
