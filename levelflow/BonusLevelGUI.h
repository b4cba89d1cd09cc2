// A hidden bonus level on an area map: when the player's truck comes within
// reach of the spot a small panel opens over it with the bonus level's name,
// its stars and a play button; it closes when the truck leaves or while the
// garage is open.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {
class Animator;
class Camera;
class Image;
class Label;
class Transform;
class UiElement;
}  // namespace platform

namespace levelflow {

class BonusLevelGUI : public platform::Component {
public:
    static constexpr const char* PATH = "Scenes/Bonus_Levels/";
    static constexpr float REACH = 5.0f;
    static constexpr float PANEL_HEIGHT = 3.0f;

    platform::Transform* m_hiddenLevel = nullptr;
    platform::UiElement* m_cont = nullptr;
    platform::Label* m_levelText = nullptr;
    std::vector<platform::Image*> m_stars;
    std::string m_starLocked = "star_empty";
    std::string m_starUnlocked = "star_full";
    platform::Transform* m_player = nullptr;
    platform::Animator* m_animator = nullptr;
    platform::Camera* main_camera = nullptr;
    bool guiEnabled = false;
    platform::Vec2 charPosition;
    platform::Vec2 thisPosition;

    void Start() override;
    void Update(float dt) override;
    void PlayLevel();
    void ShowGUI(bool show);
    void CheckStars(int n);

private:
    std::string SpotName() const;
};

}  // namespace levelflow
