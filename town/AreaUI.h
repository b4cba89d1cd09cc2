// One card of the area panel: an area's star progress toward opening it, or
// once open the share of its stars collected, and the button that sends the
// truck there. The card of the area the truck is in cannot be entered.
#pragma once

#include "platform/core/Component.h"

namespace platform {
class Button;
class Label;
}  // namespace platform
namespace levelflow {
class StarsLockPopUp;
}

namespace town {

class AreaUI : public platform::Component {
public:
    // Stars an area holds: its levels give at most three each.
    static constexpr int AREA_STARS = 42;

    int mapType = 0;
    platform::Button* enterButton = nullptr;
    platform::GameObject* playButton = nullptr;
    platform::GameObject* lockedButton = nullptr;
    platform::GameObject* locationIcon = nullptr;
    platform::GameObject* starIcon = nullptr;
    platform::Label* mapProgress = nullptr;
    levelflow::StarsLockPopUp* not_enough_stars_popup = nullptr;
    int current_stars = 0;
    int stars_requirement = 0;
    int stars_to_transit = 0;

    void Start() override;
    void RefreshInfo();
    // From the stored star total, so it holds before the card was ever refreshed.
    bool CheckIfHasEnoughStars() const;
    void ShowNotEnoughtStars();

    static int CollectedPercent(int area_stars);

private:
    bool wired = false;
};

}  // namespace town
