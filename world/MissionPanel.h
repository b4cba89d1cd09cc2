// What the mission panel shows a child: nothing while no order runs or while
// something covers the map; when an
// order starts the panel drops in from the top edge with the bell; a box
// icon per box of the order fills as the box is loaded (past seven boxes
// each icon stands for a share of them). Sits on the panel's object beside
// the mission manager and reads it each frame.
#pragma once

#include <vector>

#include "platform/core/Component.h"

namespace platform {
class Image;
class UiElement;
}  // namespace platform

namespace world {

class MissionManager;

class MissionPanel : public platform::Component {
public:
    static constexpr float DROP_SECONDS = 0.45f;
    static constexpr float DROP_HEIGHT = 320.0f;   // reference pixels above its place

    std::vector<platform::Image*> box_icons;
    std::string box_full_sprite = "box";
    std::string box_empty_sprite = "box_empty";

    void Start() override;
    void LateUpdate(float dt) override;

    bool Showing() const { return showing; }
    // Loaded icons of `icons` for `picked` of `total` boxes.
    static int FilledIcons(int picked, int total, int icons);

private:
    void SetShown(bool shown);
    void ShowBoxes(int picked, int total);
    MissionManager* manager = nullptr;
    platform::UiElement* layout = nullptr;
    float rest_y = 0;
    float drop_timer = -1;
    bool showing = true;
    int last_state = -1;
};

}  // namespace world
