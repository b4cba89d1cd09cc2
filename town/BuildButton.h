// One building choice of the build map's selection panel: the building, its
// price, and a picture that tells whether the player can afford it.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"

namespace platform {
class Button;
class GameObject;
class Image;
class Label;
}  // namespace platform

namespace town {

class BuildingMapUI;

class BuildButton : public platform::Component {
public:
    platform::TemplateRef buildingToBuild;
    int buildingCost = 0;
    platform::Image* costPlaceholderImage = nullptr;
    platform::GameObject* not_enought_coins_popup = nullptr;
    platform::Label* coinsText = nullptr;
    BuildingMapUI* m_buildingUI = nullptr;
    platform::Button* m_button = nullptr;
    platform::Image* m_buttonImage = nullptr;

    void Start() override;
    void Update(float dt) override;

    void Build();
    bool CheckPrice() const;
    // The building's name: its template's object name, which is also the
    // template's file name under "Templates/Buildings/".
    std::string BuildingName() const;

private:
    // The look last set: -1 none yet, 0 too dear, 1 affordable.
    int shown_affordable = -1;
};

}  // namespace town
