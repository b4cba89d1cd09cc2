// Makes the scene change visible: a full-screen curtain that fades in while
// the transition animator covers the screen (the scene loads behind it)
// and fades out while the new scene is revealed.
#pragma once

#include <string>

#include "platform/core/Component.h"

namespace platform {
class Animator;
class Image;
}  // namespace platform

namespace levelflow {

class TransitionCurtain : public platform::Component {
public:
    platform::Animator* animator = nullptr;   // the game manager's transition
    platform::Image* curtain = nullptr;
    float fade_time = 0.3f;                   // the controller's time to cover and to reveal

    void Start() override;
    void Update(float dt) override;

    // The curtain's opacity in a transition state after state_time seconds.
    float Opacity(const std::string& state, float state_time) const;

private:
    float full_alpha = 1.0f;
};

}  // namespace levelflow
