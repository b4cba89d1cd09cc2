// The area panel: one card per area, opened by an area entrance or the
// map-select button. While it is open the truck takes no input.
#pragma once

#include <vector>

#include "world/AreaSelection.h"

namespace platform {
class Animator;
class Button;
}  // namespace platform

namespace town {

class AreaUI;

class AreaSelectionUI : public world::AreaSelection {
public:
    platform::GameObject* garageButtonUI = nullptr;
    platform::GameObject* levelsButtonUI = nullptr;
    platform::Button* backButtonUI = nullptr;
    std::vector<AreaUI*> areas;

    static constexpr const char* CLOSED_STATE = "area_panel_closed";

    void Update(float dt) override;
    void SetAreaSelectionUIActive(bool state) override;
    void Close() { SetAreaSelectionUIActive(false); }

private:
    void LookUp();
    platform::Animator* animator = nullptr;
    bool animator_looked_up = false;
    bool closing = false;
};

}  // namespace town
