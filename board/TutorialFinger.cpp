/*
 * Swaps a finger hint with the joystick while the truck is stopped: an active joystick hides the
 * finger, and more than four seconds with both hidden brings it back. Any other driving state
 * zeroes the wait.
 */
#include "board/TutorialFinger.h"

#include "board/DrivingTruck.h"
#include "platform/core/GameObject.h"

namespace board {

void TutorialFinger::Start() {
    if (tutorial_cont) tutorial_cont->SetActive(true);
    character = DrivingTruck::itself;
}

void TutorialFinger::Update(float dt) {
    // The truck may not exist yet at Start, so the lookup repeats until it succeeds.
    if (!character) character = DrivingTruck::itself;
    if (!character || !tutorial_cont || !joystick) return;
    if (character->DrivingState() != DrivingTruck::STATE_STOP) {
        inactive_timer = 0.0f;
        return;
    }
    bool stick = joystick->ActiveSelf();
    bool finger = tutorial_cont->ActiveSelf();
    if (stick && finger) {
        tutorial_cont->SetActive(false);
        inactive_timer = 0.0f;
    } else if (!stick && !finger) {
        inactive_timer += dt;
        if (inactive_timer > INACTIVE_TIME) {
            tutorial_cont->SetActive(true);
            inactive_timer = 0.0f;
        }
    }
}

}  // namespace board
