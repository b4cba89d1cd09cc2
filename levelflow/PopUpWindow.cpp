/*
 * Opens and closes a window by firing animator triggers, with wait_for_animation marking a close
 * in progress. Hide sets that flag, and Update polls for the end state and then deactivates the
 * object; Show and OnDisable clear the flag. Without a controller, Hide deactivates the object at
 * once.
 */
#include "levelflow/PopUpWindow.h"

#include "analytics/AnalyticsWrapper.h"

#include "platform/content/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Motion.h"
#include "platform/input/ScreenCover.h"

namespace levelflow {

void PopUpWindow::Awake() {
    if (!animator) animator = game_object->GetComponent<platform::Animator>();
    if (animator) authored_speed = animator->speed;
    game_object->SetActive(false);
}

void PopUpWindow::Show() {
    // An "out" trigger not yet consumed would close the window again right after it reopens.
    if (wait_for_animation && animator) animator->ResetTrigger("out");
    wait_for_animation = false;
    game_object->SetActive(true);
    PaceAnimation();
    if (animator && animator->HasController()) animator->SetTrigger("in");
    AnalyticsWrapper::TrackWindowShowed(game_object->name);
}

void PopUpWindow::Hide() {
    if (!animator || !animator->HasController()) {
        game_object->SetActive(false);
        return;
    }
    if (wait_for_animation) return;
    wait_for_animation = true;
    PaceAnimation();
    animator->SetTrigger("out");
}

void PopUpWindow::Update(float) {
    if (!wait_for_animation || !animator) return;
    if (animator->CurrentStateName(0) != DISABLED_STATE) return;
    wait_for_animation = false;
    game_object->SetActive(false);
}

// The setting may change while the game runs, so each opening and closing reads it.
void PopUpWindow::PaceAnimation() {
    // Scaling starts from authored_speed, so repeated calls do not compound: authored 1 at scale
    // 0.5 gives 2 each time.
    if (animator) animator->speed = authored_speed / platform::Motion::TweenScale();
}

void PopUpWindow::OnEnable() { platform::ScreenCover::Add(this); }

void PopUpWindow::OnDisable() {
    wait_for_animation = false;
    platform::ScreenCover::Remove(this);
}

}  // namespace levelflow
