// The look of one building choice in the build map's panel: the building's
// picture in full colour while the player can pay for it, greyed under a
// lock while not, and a tick once one of it stands on the map. Taps and
// payment stay with the choice's BuildButton; this only shows its state.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {
class GameObject;
class Image;
class Label;
}  // namespace platform

namespace town {

class BuildButton;

class BuildingCard : public platform::Component {
public:
    static constexpr int STATE_NONE = -1;
    static constexpr int STATE_LOCKED = 0;
    static constexpr int STATE_AFFORDABLE = 1;

    BuildButton* button = nullptr;
    platform::GameObject* picture = nullptr;    // the building's images
    platform::GameObject* lock_icon = nullptr;  // over the picture while locked
    platform::GameObject* built_tick = nullptr; // shown once one is built
    platform::Image* background = nullptr;
    platform::Label* price_label = nullptr;

    int state = STATE_NONE;
    bool built = false;

    void OnEnable() override;
    void Update(float dt) override;

    // Shows what the coins and the saved buildings say now.
    void Refresh();

private:
    struct Kept {
        platform::Image* image;
        platform::Color color;
    };
    void Collect();
    void Apply();

    bool collected = false;
    std::string building_name;   // kept: a steady frame builds no strings
    std::vector<Kept> picture_colors;
    platform::Color background_color{1, 1, 1, 1};
    platform::Color price_color{1, 1, 1, 1};
};

}  // namespace town
