#include "levelflow/RewardScreenGUI.h"

#include "levelflow/GameManager.h"
#include "levelflow/SuitcaseAnimator.h"
#include "platform/content/Animator.h"
#include "platform/core/GameObject.h"

namespace levelflow {

void RewardScreenGUI::Start() {
    if (!animator) animator = game_object->GetComponent<platform::Animator>();
}

void RewardScreenGUI::Trigger(const char* name) {
    if (animator && animator->HasController()) animator->SetTrigger(name);
}

void RewardScreenGUI::ExitScene() {
    // Coins already won by the opening are paid, not lost with the scene.
    if (suitcase) suitcase->PayPending();
    if (GameManager::itself) GameManager::itself->BackToMap();
}

}  // namespace levelflow
