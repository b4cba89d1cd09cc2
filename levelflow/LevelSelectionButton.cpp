/*
 * Fills one entry of the level list and reacts to its taps. Awake connects the play button to
 * LoadLevel and the lock button to the popup; Init then stores the numbers and shows either the
 * stars or the padlock. The stored star counts are used again when a locked entry is tapped, to
 * choose the message.
 */
#include "levelflow/LevelSelectionButton.h"

#include "levelflow/GameManager.h"
#include "levelflow/LevelLocks.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace levelflow {

void LevelSelectionButton::Awake() {
    if (button) button->on_click.AddListener([this] { LoadLevel(); });
    if (lock_button) lock_button->on_click.AddListener([this] { ShowNotEnoughtPopup(); });
}

void LevelSelectionButton::Init(int n, int stars, int need, int have, std::function<void(const std::string&)> callback,
                                bool is_locked) {
    level_num = n;
    stars_to_unlock = need;
    current_stars = have;
    not_enought_stars_callback = std::move(callback);
    locked = is_locked;
    if (level_text) level_text->text = std::to_string(n);
    if (!locked) {
        for (size_t i = 0; i < star_images.size(); ++i) {
            if (!star_images[i]) continue;
            star_images[i]->game_object->SetActive(true);
            // Stars fill from the left: a rating of 2 gives full, full, empty.
            star_images[i]->sprite = static_cast<int>(i) < stars ? full_star_sprite : empty_star_sprite;
        }
        if (lock_obj) lock_obj->SetActive(false);
        return;
    }
    for (platform::Image* star : star_images)
        if (star) star->game_object->SetActive(false);
    if (level_text) level_text->game_object->SetActive(false);
    if (button) button->game_object->SetActive(false);
    // False for a locked level in an area that has its stars; that one waits for an earlier level
    // and shows no star count.
    bool short_of_stars = have < need;
    if (bg_image) {
        const std::string& sprite = short_of_stars ? stars_locked_bg_sprite : locked_bg_sprite;
        // A sprite name left empty keeps the background as it is.
        if (!sprite.empty()) bg_image->sprite = sprite;
    }
    if (lock_obj) lock_obj->SetActive(true);
    if (missing_stars_text) {
        missing_stars_text->game_object->SetActive(short_of_stars);
        // With 30 needed and 22 owned this reads 8. When no stars are missing the number would be
        // zero or negative, but the label is hidden.
        missing_stars_text->text = std::to_string(need - have);
    }
}

void LevelSelectionButton::LoadLevel() {
    if (GameManager::itself) GameManager::itself->LoadLevel(level_num);
}

void LevelSelectionButton::ShowNotEnoughtPopup() {
    if (not_enought_stars_callback) not_enought_stars_callback(LevelLocks::LockMessage(stars_to_unlock, current_stars));
}

}  // namespace levelflow
