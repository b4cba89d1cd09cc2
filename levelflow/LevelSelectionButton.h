// One level of the level list: its number and stars when playable; a
// padlock (on the stars-locked background, with the missing stars, when the
// area needs more stars) when not. A locked button says why when tapped.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace platform {
class Button;
class Image;
class Label;
}  // namespace platform

namespace levelflow {

class LevelSelectionButton : public platform::Component {
public:
    platform::Image* bg_image = nullptr;
    std::vector<platform::Image*> star_images;
    std::string full_star_sprite = "star_full";
    std::string empty_star_sprite = "star_empty";
    std::string locked_bg_sprite;
    std::string stars_locked_bg_sprite;
    platform::Label* level_text = nullptr;
    platform::Button* button = nullptr;
    platform::GameObject* lock_obj = nullptr;
    platform::Label* missing_stars_text = nullptr;   // under the padlock: the stars still missing
    platform::Button* lock_button = nullptr;          // the locked button's tap
    std::function<void(const std::string&)> not_enought_stars_callback;
    int level_num = 0;
    int stars_to_unlock = 0;
    int current_stars = 0;
    bool locked = false;

    void Awake() override;
    void Init(int n, int stars, int need, int have, std::function<void(const std::string&)> callback, bool is_locked);
    void LoadLevel();
    void ShowNotEnoughtPopup();
};

}  // namespace levelflow
