// A floating button over one level target of an area map. It follows its
// target on screen, pops in when the truck comes within reach and out when
// it leaves (or the garage opens), shows the level's stars, and starts the
// level when pressed.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace platform {
class Animator;
class Button;
class Camera;
class Image;
class Label;
class UiElement;
}  // namespace platform
namespace board {
class TutorialButton;
}

namespace world {

class LevelButtonGUI : public platform::Component {
public:
    static constexpr float ACTIVE_DISTANCE = 10.0f;
    static constexpr float TARGET_HEIGHT = 3.0f;
    static constexpr const char* STATE_IN = "level_button_in";

    platform::Transform* target = nullptr;
    platform::Label* level_text = nullptr;
    std::vector<platform::Image*> stars_images;
    std::string active_star = "star";
    std::string inactive_star = "star_empty";
    platform::Animator* button_animator = nullptr;
    board::TutorialButton* tutorial = nullptr;
    int stars_collected = 0;
    platform::GameObject* play_text_obj = nullptr;
    platform::GameObject* play_again_text_obj = nullptr;
    platform::Button* play_button = nullptr;
    // Shown while the button is popped in.
    platform::GameObject* body = nullptr;
    platform::Transform* this_transform = nullptr;
    platform::Transform* char_transform = nullptr;
    platform::Camera* main_camera = nullptr;
    int level_number = 0;
    platform::Animator* pop_animator = nullptr;
    bool out_of_reach = false;

    void Awake() override;
    void Start() override;
    void OnDisable() override;

    void ShowStars(int stars, bool completed);
    void SetLevelAndTarget(platform::Transform* level_target, int level);
    void RefreshPosition();
    void PlayLevel();
    bool PoppedIn() const;

private:
    platform::UiElement* element = nullptr;
};

}  // namespace world
