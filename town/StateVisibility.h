// Shows an object exactly while the animation controller on this object is
// in a named state: the showroom's "new truck" banner, the bonus panel.
#pragma once

#include <string>

#include "platform/core/Component.h"

namespace platform {
class Animator;
class GameObject;
}  // namespace platform

namespace town {

class StateVisibility : public platform::Component {
public:
    platform::GameObject* target = nullptr;
    std::string shown_state = "shown";

    void Awake() override;
    void Update(float dt) override;

private:
    platform::Animator* animator = nullptr;
};

}  // namespace town
