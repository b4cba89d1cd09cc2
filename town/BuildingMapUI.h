// The build map screen: lays out a build icon over every free plot, opens
// the building selection for a plot, places a bought building during a short
// camera flight around the plot and glides back to the main camera, and
// rebuilds the saved buildings when the build map is entered.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"
#include "town/Buildings.h"

namespace platform {
class Button;
class Camera;
class Canvas;
class GameObject;
class Transform;
}  // namespace platform

namespace world {
class LevelMap;
}

namespace town {

class BuildButton;
class BuildingPlaceholder;

class BuildingMapUI : public platform::Component {
public:
    static constexpr const char* BUILD_ICON = "Templates/Town/buildIcon";
    static constexpr const char* BUILDINGS_PATH = "Templates/Buildings/";
    static constexpr float REBUILT_SCALE = 0.87f;
    static constexpr float PLACE_DELAY = 1.4f;
    static constexpr float SHOW_DELAY = 1.6f;
    static constexpr float TRUCK_BACK_OFF = 8.0f;
    static constexpr float ICON_HEIGHT = 3.0f;
    static constexpr int PANEL_SORTING_ORDER = 6;

    BuildingPlaceholder* m_currentPlaceholder = nullptr;
    Buildings m_buildings;
    std::string saturationOffSprite;
    std::string saturationOnSprite;
    platform::GameObject* selectionUI = nullptr;
    // The panel's own close control.
    platform::Button* closeButton = nullptr;
    platform::TemplateRef buildParticle;
    platform::TemplateRef cinematicCamera;
    platform::GameObject* currentCameraPlaceholder = nullptr;
    platform::Transform* currentCameraTransform = nullptr;
    float currentCinematicTime = 0.0f;
    platform::TemplateRef buildingIcon;
    std::vector<BuildingPlaceholder*> buildingPlaceholders;
    platform::GameObject* placeholderIconsParent = nullptr;
    platform::Camera* mainCamera = nullptr;
    bool cinematicCameraLerp = false;
    world::LevelMap* m_levelMap = nullptr;
    platform::Canvas* canvas = nullptr;

    void Start() override;
    void Update(float dt) override;
    void FixedUpdate(float dt) override;
    void OnDisable() override;

    void EnableSelectionUI(bool state);
    // The panel's own close control.
    void CloseSelection() { EnableSelectionUI(false); }
    // Rebuilds a saved building (record, no template) or places a new one
    // on the current plot (template, no record). False when it cannot.
    bool BuildBuilding(const Building* record, const std::string& building);
    void SetBuildingIndicatorIconsActive(bool state);
    void UpdateIconsPositions();
    void GetBuildingData();
    bool ReturnSelectionUIState() const;
    void SetCurrentPlaceholder(BuildingPlaceholder* placeholder) { m_currentPlaceholder = placeholder; }
    const std::vector<BuildingPlaceholder*>& ReturnPlaceholders() const { return buildingPlaceholders; }

    // A plot asks for the selection: refused while it is already open for a
    // plot (a coasting truck must not move the purchase) or while a
    // building cinematic runs.
    void OpenFor(BuildingPlaceholder* placeholder);
    // The chosen building: recorded first, paid only once recorded, then placed.
    bool Purchase(const BuildButton& button);
    // True from a purchase until the glide back has finished.
    bool CinematicRunning() const { return build_phase != 0 || cinematicCameraLerp; }

private:
    BuildingPlaceholder* FindPlaceholder(const std::string& name) const;
    void PlaceNewBuilding();
    void StartGlideBack();

    // The build routine across frames: 1 before the building is placed, 2 after.
    int build_phase = 0;
    float build_timer = 0.0f;
    std::string pending_building;
    BuildingPlaceholder* build_plot = nullptr;
};

}  // namespace town
