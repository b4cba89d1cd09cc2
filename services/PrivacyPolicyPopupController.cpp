/*
 * Connects the pop-up's named children to what they do when tapped. Awake finds each child, gets
 * or adds its callbacks component and stores lambdas in it. A tap on the background destroys the
 * pop-up at once, while the two buttons play their animation first and act in its end action.
 */
#include "services/PrivacyPolicyPopupController.h"

#include <functional>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "services/PrivacyPolicyCallbacks.h"
#include "services/PrivacyPolicyController.h"

namespace Pebblin {

namespace {
// Searches depth first and returns the first match: a child is compared before its own subtree,
// and that subtree before the next sibling. The starting transform itself is not compared.
platform::GameObject* FindBelow(platform::Transform& at, const std::string& name) {
    for (platform::Transform* child : at.Children()) {
        if (child->game_object->name == name) return child->game_object;
        if (platform::GameObject* found = FindBelow(*child, name)) return found;
    }
    return nullptr;
}

PrivacyPolicyCallbacks* CallbacksOn(platform::GameObject* object) {
    if (!object) return nullptr;
    auto* callbacks = object->GetComponent<PrivacyPolicyCallbacks>();
    return callbacks ? callbacks : object->AddComponent<PrivacyPolicyCallbacks>();
}
}  // namespace

void PrivacyPolicyPopupController::RegisterType() {
    platform::TypeBuilder<PrivacyPolicyPopupController>("PrivacyPolicyPopupController");
}

void PrivacyPolicyPopupController::Awake() {
    platform::Engine::DontDestroyOnLoad(game_object);
    platform::Transform& root = game_object->transform;
    // A child that is not found gives null here, and its wiring is skipped.
    if (auto* background = CallbacksOn(FindBelow(root, BACKGROUND))) background->tap_action = [this] { DestroyPopup(); };
    // Taps on the panel stop there instead of reaching the background.
    if (auto* main = CallbacksOn(FindBelow(root, MAIN))) main->tap_action = [] {};
    if (auto* close = CallbacksOn(FindBelow(root, CLOSE_BUTTON))) {
        close->tap_action = [close] { close->PlayAnimationAndSound(); };
        close->animation_end_action = [this] { DestroyPopup(); };
    }
    if (auto* again = CallbacksOn(FindBelow(root, TRY_AGAIN_BUTTON))) {
        again->tap_action = [again] { again->PlayAnimationAndSound(); };
        again->animation_end_action = [this] {
            PrivacyPolicyController::Show();
            DestroyPopup();
        };
    }
}

void PrivacyPolicyPopupController::DestroyPopup() { platform::Engine::Destroy(game_object); }

}  // namespace Pebblin
