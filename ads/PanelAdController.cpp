/*
 * Moves between three states: Start leaves the disabled one when autoShow is on, Update retries
 * while waiting, and Hide goes back to disabled. Show counts as done once the request is made,
 * whatever its result.
 */
#include "ads/PanelAdController.h"

#include "ads/AdServices.h"
#include "platform/core/TypeBuilder.h"

namespace Pebblin {

void PanelAdController::RegisterType() {
    platform::TypeBuilder<PanelAdController>("PanelAdController")
        .Field("animationOnClose", &PanelAdController::animationOnClose)
        .Field("autoShow", &PanelAdController::autoShow)
        .Field("autoClose", &PanelAdController::autoClose)
        .Operation("Show", &PanelAdController::Show)
        .Operation("Hide", &PanelAdController::Hide);
}

void PanelAdController::Start() {
    // A Show call made before Start has already moved the state on, so it is not repeated here.
    if (!autoShow || state != STATE_DISABLED) return;
    state = STATE_WAITING;
    Show();
}

void PanelAdController::Update(float /*dt*/) {
    if (state == STATE_WAITING) Show();
}

void PanelAdController::OnDestroy() {
    if (autoClose) Hide();
}

void PanelAdController::Show() {
    if (state == STATE_SHOWING) return;
    if (AdServices::CanShowAd(LOCATION)) {
        // A panel show reports false even when the panel is up: asked once.
        AdServices::ShowAd(LOCATION, nullptr);
        state = STATE_SHOWING;
    } else {
        state = STATE_WAITING;
    }
}

void PanelAdController::Hide() {
    AdServices::HidePanelAd(animationOnClose);
    // Update does nothing in this state, so the panel returns only through another Show.
    state = STATE_DISABLED;
}

}  // namespace Pebblin
