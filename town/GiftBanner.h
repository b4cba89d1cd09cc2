// The showroom's "new truck" banner: shown while its animation controller is
// in the shown state (entered on the gift trigger, left on its own).
#pragma once

#include <string>

#include "platform/core/Component.h"

namespace platform {
class Animator;
class GameObject;
}  // namespace platform

namespace town {

class GiftBanner : public platform::Component {
public:
    platform::GameObject* banner = nullptr;
    std::string shown_state = "shown";

    void Awake() override;
    void Update(float dt) override;

private:
    platform::Animator* animator = nullptr;
};

}  // namespace town
