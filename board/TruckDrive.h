// Shows the truck's animator states as driving: in "truck_in" the truck
// rolls in from behind and stops at the board, in "truck_out" it speeds
// off ahead (carrying what stands on its platform), and in "truck_empty"
// it is away. The truck's object itself moves (the camera frames it at its
// resting place); the platform's logic waits for the animator as before.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {
class Animator;
}

namespace board {

class TruckBody;

class TruckDrive : public platform::Component {
public:
    platform::Animator* animator = nullptr;
    TruckBody* body = nullptr;                    // gives the driving direction
    float distance = 40.0f;
    float in_time = 1.0f;                         // lengths of the controller's states
    float out_time = 1.2f;

    void Start() override;
    void Update(float dt) override;

    // Distance along the driving direction for a state and its time.
    float Shift(const std::string& state, float state_time) const;

private:
    platform::Vec3 rest;
};

}  // namespace board
