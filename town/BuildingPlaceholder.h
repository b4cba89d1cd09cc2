// One building plot of the build map. Free plots wear a floating build icon;
// the truck driving onto the plot, or a tap on the icon, opens the building
// selection for it. Once built on, its look is hidden and its trigger off.
#pragma once

#include <vector>

#include "platform/core/Component.h"

namespace platform {
class BoxCollider;
class GameObject;
class MeshRenderer;
}  // namespace platform

namespace town {

class BuildingMapUI;

class BuildingPlaceholder : public platform::Component {
public:
    platform::GameObject* placeholderIndicator = nullptr;
    bool isOcuppied = false;
    BuildingMapUI* m_buildingMapUI = nullptr;
    std::vector<platform::MeshRenderer*> plot_look;
    platform::BoxCollider* box_collider = nullptr;

    // Plot set-up runs in Awake, so it is done before the build map screen starts.
    void Awake() override;
    void OnTriggerEnter(platform::Component* other_collider) override;

    void SetPlaceholderOccupied();
    void OnPlaceholderEnter();
    // Connects the build icon's button to this plot.
    void AddButton();
};

}  // namespace town
