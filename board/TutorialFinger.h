// Open-world driving tutorial: a finger over the driving control that
// shows again when the player has stood still for a while.
#pragma once

#include "platform/core/Component.h"

namespace board {

class DrivingTruck;

class TutorialFinger : public platform::Component {
public:
    static constexpr float INACTIVE_TIME = 4.0f;

    platform::GameObject* tutorial_cont = nullptr;
    platform::GameObject* joystick = nullptr;
    DrivingTruck* character = nullptr;
    float inactive_timer = 0.0f;

    void Start() override;
    void Update(float dt) override;
};

}  // namespace board
