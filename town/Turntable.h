// The showroom's turntable: turns the truck on show slowly, and fast while
// its animation controller plays the unlock (after a purchase or a gift).
#pragma once

#include "platform/core/Component.h"

namespace platform {
class Animator;
}

namespace town {

class Turntable : public platform::Component {
public:
    static constexpr const char* UNLOCK_STATE = "unlock";

    float degrees_per_second = 25.0f;
    float unlock_degrees_per_second = 400.0f;

    void Awake() override;
    void Update(float dt) override;

private:
    platform::Animator* animator = nullptr;
};

}  // namespace town
