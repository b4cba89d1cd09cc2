#include "town/AreaSelectionUI.h"

#include "platform/content/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "town/AreaUI.h"
#include "world/CharacterControl.h"

namespace town {

void AreaSelectionUI::LookUp() {
    if (animator_looked_up) return;
    animator_looked_up = true;
    animator = game_object->GetComponent<platform::Animator>();
    if (backButtonUI) backButtonUI->on_click.AddListener([this] { Close(); });
}

void AreaSelectionUI::SetAreaSelectionUIActive(bool state) {
    // An open panel closes through its animation, never at once.
    if (!game_object->ActiveSelf()) game_object->SetActive(state);
    if (world::CharacterControl::itself) world::CharacterControl::itself->isInputEnabled = !state;
    LookUp();
    closing = !state;
    if (animator) animator->SetBool("enabled", state);
    if (backButtonUI) backButtonUI->game_object->SetActive(state);
    if (!state) return;
    for (AreaUI* card : areas)
        if (card) card->RefreshInfo();
}

// The panel goes once its closing animation has run (at once without one).
void AreaSelectionUI::Update(float) {
    if (!closing) return;
    if (animator && animator->HasController() && !animator->IsInState(CLOSED_STATE)) return;
    closing = false;
    game_object->SetActive(false);
}

}  // namespace town
