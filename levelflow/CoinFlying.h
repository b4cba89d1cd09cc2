// One flying reward icon (coin or star) of the interface. It bursts into a
// random quadrant for fly_time seconds, drifting down, then homes in on its
// counter. Its reward is saved when it is initialised; the counter's label
// counts it when it arrives. Positions are screen pixels.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {
class GameObject;
class Transform;
}  // namespace platform

namespace levelflow {

class CoinFlying : public platform::Component {
public:
    static constexpr float REFERENCE_SCREEN_HEIGHT = 1920.0f;
    static constexpr float ARRIVAL_DISTANCE = 0.1f;

    platform::Transform* target = nullptr;
    bool is_star = false;
    // The reward is in the stored total already: the icon only shows it.
    bool paid = false;
    float fly_time = 0.2f;
    float max_aplitude = 2000.0f;
    float speed_x = 0.0f;
    float speed_y = 0.0f;
    bool initted = false;

    void Update(float dt) override;
    void Init(platform::Transform* fly_target);

    // Screen point of an object: the centre of its interface rectangle, or
    // where the main camera sees it for an object of the world.
    static platform::Vec2 ScreenPositionOf(const platform::Transform* t);
    static void SetScreenPosition(platform::GameObject* object, platform::Vec2 screen);
};

}  // namespace levelflow
