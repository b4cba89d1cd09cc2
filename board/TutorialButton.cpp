/*
 * Counts time on every Update, even while a finger is visible, and reactivates tutorial_cont once
 * both containers are hidden and INACTIVE_TIME has passed.
 */
#include "board/TutorialButton.h"

#include "platform/core/GameObject.h"

namespace board {

void TutorialButton::Update(float dt) {
    inactive_timer += dt;
    if (!second_tutorial_cont || !tutorial_cont) return;
    if (!second_tutorial_cont->ActiveSelf() && !tutorial_cont->ActiveSelf() && inactive_timer > INACTIVE_TIME) {
        tutorial_cont->SetActive(true);
        inactive_timer = 0.0f;
    }
}

}  // namespace board
