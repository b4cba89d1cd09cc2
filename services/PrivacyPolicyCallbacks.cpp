/*
 * Turns a button's click into the tap action and watches the press animation for its end. Awake
 * connects the click; PlayAnimationAndSound sets one of two flags, and a later Update or the
 * registered animation operation leads to OnAnimationEnd, which clears both flags before it calls
 * the end action.
 */
#include "services/PrivacyPolicyCallbacks.h"

#include "platform/audio/AudioSource.h"
#include "platform/content/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Button.h"

namespace Pebblin {

void PrivacyPolicyCallbacks::RegisterType() {
    platform::TypeBuilder<PrivacyPolicyCallbacks>("PrivacyPolicyCallbacks")
        .Operation("OnAnimationEnd", &PrivacyPolicyCallbacks::OnAnimationEnd);
}

void PrivacyPolicyCallbacks::Awake() {
    // A repeated Awake adds no second listener, so one click runs OnTap once.
    if (listening) return;
    if (auto* button = game_object->GetComponent<platform::Button>()) {
        listening = true;
        button->on_click.AddListener([this] { OnTap(); });
    }
}

void PrivacyPolicyCallbacks::OnTap() {
    if (tap_action) tap_action();
}

void PrivacyPolicyCallbacks::PlayAnimationAndSound() {
    if (auto* sound = game_object->GetComponent<platform::AudioSource>()) sound->Play();
    auto* animator = game_object->GetComponent<platform::Animator>();
    if (animator && animator->HasController()) {
        animator->Play(PRESS_STATE);
        // Set at once, so the end is reported even if the next Update already finds the press
        // state gone.
        was_playing = true;
    } else {
        end_pending = true;
    }
}

void PrivacyPolicyCallbacks::Update(float) {
    if (end_pending) {
        end_pending = false;
        OnAnimationEnd();
        return;
    }
    auto* animator = game_object->GetComponent<platform::Animator>();
    const bool playing = animator && animator->IsInState(PRESS_STATE);
    if (was_playing && !playing) {
        was_playing = false;
        OnAnimationEnd();
        // Leaving here keeps the flag set if the end action has started the animation again.
        return;
    }
    was_playing = playing;
}

void PrivacyPolicyCallbacks::OnAnimationEnd() {
    // Once per press: the event and the frame check may both see the end.
    was_playing = false;
    end_pending = false;
    if (animation_end_action) animation_end_action();
}

}  // namespace Pebblin
