// The camera rig of an area map. It follows the truck at a fixed offset,
// pulls the camera back while the truck drives and lets it come closer when
// it stops, holds still during automatic drives, fades walls that stand
// between the camera and the truck, and then moves the floating level
// buttons to where their targets are on screen.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/RaycastHit.h"

namespace platform {
class Image;
}

namespace world {

class CharacterControl;
class LevelButtonGUI;
class MaskableObject;

class CameraDamp : public platform::Component {
public:
    static constexpr int STATE_FOLLOW_CHARACTER = 0;
    static constexpr int STATE_CAMERA_TRANS = 1;
    static constexpr int STATE_CAMERA_IDLE = 2;
    static constexpr int WALL_TRANSPARENCY = 180;
    static constexpr float MAX_FIELD_OF_VIEW = 3.0f;
    static constexpr float WALL_CHECK_INTERVAL = 0.25f;
    static constexpr float WALL_RAY_LENGTH = 25.0f;

    static inline CameraDamp* itself = nullptr;
    // Walls hit by the last wall check of the live rig; emptied when the rig goes.
    static inline std::vector<MaskableObject*> walls;

    platform::Transform* maskCamera = nullptr;
    int state = STATE_FOLLOW_CHARACTER;
    int layer_mask = 0;
    platform::Transform* target = nullptr;
    platform::Vec3 delta_pos;
    std::vector<LevelButtonGUI*> level_buttons_GUIs;
    platform::Transform* current_target = nullptr;
    platform::Transform* second_target = nullptr;
    std::vector<platform::Vec2> curve;   // easing keys (time, value); empty: linear 0..1
    float timer = 0;
    bool go_back = false;
    CharacterControl* character = nullptr;
    platform::Image* walls_texture = nullptr;
    platform::Color walls_color_target = {1, 1, 1, 1};
    std::vector<platform::RaycastHit> walls_cast;
    float walls_check_timer = 0;
    platform::Transform* camera_transform = nullptr;
    float default_field_of_view = 0;
    float view_timer = 0;

    // The live rig, set up now if the scene has one that has not woken yet.
    static CameraDamp* Live();
    // Whether a wall is among those hit by the live rig's last check.
    static bool IsWallHit(const MaskableObject* wall);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate(float dt) override;

    // Creation step; the truck's controller is set up first.
    void SetUp();
    void GoToTargetWithOffset(platform::Vec3 position);
    void GoToTarget(platform::Transform* new_target);
    void AddLevelButtonGUI(LevelButtonGUI* button);
    void RemoveLevelButtonGUI(LevelButtonGUI* button);
    float Curve(float t) const;

    void WallCheck(float dt);
    void FadeOverlay(float dt);
    void PullBack(float dt);

private:
    bool set_up = false;
};

}  // namespace world
