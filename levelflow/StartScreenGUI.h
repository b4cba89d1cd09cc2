// The start menu: the selected truck with the play, garage, level list and
// settings buttons. Play enters the last used area map, or with the open
// world off starts the next level.
#pragma once

#include "platform/core/Component.h"

namespace levelflow {

class IntroTruck;
class LevelSelectionScreen;

class StartScreenGUI : public platform::Component {
public:
    platform::GameObject* start_btn = nullptr;
    platform::GameObject* garage_btn = nullptr;
    platform::GameObject* level_btn = nullptr;
    platform::GameObject* logo = nullptr;
    platform::GameObject* settings_btn = nullptr;
    platform::GameObject* workshop_btn = nullptr;
    LevelSelectionScreen* level_selection_screen = nullptr;
    IntroTruck* truck = nullptr;

    void Start() override;
    void Update(float dt) override;
    void ShowUI(bool visible);
    void EnterGarage();
    void StartGame();
    void ShowLevels();

private:
    bool fog_off = false;
    bool fog_was_on = false;
};

}  // namespace levelflow
