// A dog that notices the truck: its animation's "Blend" follows how near the
// truck is (one second to each new level), and while the truck is at middle
// distance the dog turns to face it.
#pragma once

#include "platform/core/Component.h"

namespace platform {
class Animator;
}

namespace world {

class Dog : public platform::Component {
public:
    // Beyond this ratio of threshold to distance the truck is very close: the dog stays as it is.
    static constexpr int CLOSE_TARGET = 11;
    static constexpr float TURN_RATE = 4.0f;

    platform::Animator* animator = nullptr;
    platform::Transform* truck = nullptr;
    float distance = 0.0f;
    float distanceTreshold = 10.0f;
    float animatorBlendCurrent = 0.0f;
    float animatorBlendTarget = 0.0f;
    float animatorDeltaTime = 0.0f;

    void Start() override;
    void Update(float dt) override;

    // Threshold over distance, rounded to the nearest whole number (halves to
    // even); a truck on top of the dog counts as very close.
    static int BlendTarget(float threshold, float distance_to_truck);
};

}  // namespace world
