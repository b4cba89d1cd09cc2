/*
 * LevelMap creates the button, gives it a target and stars, and registers it with the camera.
 * RefreshPosition then does the recurring work: it places the button over the target and fires the
 * animator's "in" and "out" triggers by distance and garage state. Whether the button is in is
 * read back from the animator, not stored here.
 */
#include "world/LevelButtonGUI.h"

#include <cmath>

#include "analytics/AnalyticsWrapper.h"
#include "board/TutorialButton.h"
#include "levelflow/GameManager.h"
#include "platform/content/Animator.h"
#include "platform/core/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "world/CameraDamp.h"
#include "world/CharacterControl.h"
#include "world/GarageLink.h"

namespace world {

using platform::Vec3;

void LevelButtonGUI::Awake() {
    this_transform = transform();
    pop_animator = game_object->GetComponent<platform::Animator>();
    element = game_object->GetComponent<platform::UiElement>();
    main_camera = platform::Camera::Main();
    if (body) body->SetActive(PoppedIn());
    if (play_button) play_button->on_click.AddListener([this] { PlayLevel(); });
}

void LevelButtonGUI::Start() {
    // Without a camera the truck stays unknown, and RefreshPosition places the button but never
    // pops it in.
    if (CameraDamp* camera = CameraDamp::Live()) char_transform = camera->target;
}

void LevelButtonGUI::OnDisable() {
    // Unregistering here keeps the camera from holding a button that is disabled or about to be
    // destroyed.
    if (CameraDamp::itself) CameraDamp::itself->RemoveLevelButtonGUI(this);
}

bool LevelButtonGUI::PoppedIn() const { return pop_animator && pop_animator->IsInState(STATE_IN); }

void LevelButtonGUI::ShowStars(int stars, bool completed) {
    stars_collected = stars;
    // Images are lit from the front: with 2 stars and three images, the first two get the active
    // sprite and the third the inactive one.
    for (size_t i = 0; i < stars_images.size(); ++i)
        if (stars_images[i]) stars_images[i]->sprite = static_cast<int>(i) < stars ? active_star : inactive_star;
    if (completed) {
        if (button_animator) button_animator->SetEnabled(false);
        if (play_again_text_obj) play_again_text_obj->SetActive(true);
        if (play_text_obj) play_text_obj->SetActive(false);
        if (tutorial) tutorial->game_object->SetActive(false);
    } else {
        if (play_again_text_obj) play_again_text_obj->SetActive(false);
        if (play_text_obj) play_text_obj->SetActive(true);
    }
}

void LevelButtonGUI::SetLevelAndTarget(platform::Transform* level_target, int level) {
    level_number = level;
    if (level_text) level_text->text = "LEVEL " + std::to_string(level);
    target = level_target;
    // Each call redirects the truck's goal, so when several buttons are set up in a row the last
    // one wins.
    if (CharacterControl* truck = CharacterControl::Live()) truck->target_transform = level_target;
}

void LevelButtonGUI::RefreshPosition() {
    if (!target) return;
    // Read once before any trigger is set, so the body follows a trigger only on a later call,
    // when the animator has changed state.
    bool in = PoppedIn();
    if (body && body->ActiveSelf() != in) body->SetActive(in);
    if (GarageLink::State() == GarageLink::GARAGE_STATE_ON) {
        // No null check is needed: PoppedIn is true only with an animator.
        if (in) pop_animator->SetTrigger("out");
        return;
    }
    Vec3 point = target->Position() + Vec3{0, TARGET_HEIGHT, 0};
    if (!main_camera) main_camera = platform::Camera::Main();
    if (element) element->PlaceAtWorld(point, main_camera);
    if (!char_transform) return;
    Vec3 truck = char_transform->Position();
    // Measured on the ground plane, so TARGET_HEIGHT and slopes do not shorten the reach.
    float distance = std::hypot(point.x - truck.x, point.z - truck.z);
    if (distance < ACTIVE_DISTANCE) {
        // A completed level waits until the truck has once been away from it.
        if (!out_of_reach && stars_collected > 0) return;
        if (in || !pop_animator) return;
        pop_animator->SetTrigger("in");
        if (level_number == 1) AnalyticsWrapper::OnboardReachedFirstLevel();
        if (level_number == 2) AnalyticsWrapper::OnboardReachedSecondLevel();
        return;
    }
    // From now on a completed level may pop in too when the truck comes back.
    out_of_reach = true;
    if (in) pop_animator->SetTrigger("out");
}

void LevelButtonGUI::PlayLevel() {
    if (levelflow::GameManager::itself) levelflow::GameManager::itself->LoadLevel(level_number);
}

}  // namespace world
