// A finger on a level button of an area map, shown again after five idle
// seconds while the map's driving tutorial is hidden.
#pragma once

#include "platform/core/Component.h"

namespace board {

class TutorialButton : public platform::Component {
public:
    static constexpr float INACTIVE_TIME = 5.0f;

    platform::GameObject* tutorial_cont = nullptr;
    platform::GameObject* second_tutorial_cont = nullptr;
    float inactive_timer = 0.0f;

    void Update(float dt) override;
};

}  // namespace board
