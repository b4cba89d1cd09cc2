/*
 * Runs the build map from two sources of buildings: the saved record, rebuilt at once in Start,
 * and a purchase, played out over several frames. OpenFor remembers the plot, Purchase pays and
 * records, and BuildBuilding starts the routine that Update times through build_phase. Update then
 * hands over to FixedUpdate, which glides the cinematic camera back and destroys it.
 * m_currentPlaceholder lives only while the panel is open, so the routine keeps its own plot in
 * build_plot.
 */
#include "town/BuildingMapUI.h"

#include "town/CoinPurchase.h"

#include <algorithm>

#include "analytics/AnalyticsWrapper.h"
#include "levelflow/ProgressCont.h"
#include "platform/content/Animator.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Motion.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiElement.h"
#include "town/BuildButton.h"
#include "town/BuildingPlaceholder.h"
#include "town/CinematicOrbit.h"
#include "world/CharacterControl.h"
#include "world/LevelMap.h"

namespace town {

using platform::Engine;

void BuildingMapUI::Start() {
    buildingPlaceholders = Engine::FindObjectsOfType<BuildingPlaceholder>(true);
    if (buildingIcon.Empty()) buildingIcon.path = BUILD_ICON;
    m_levelMap = world::LevelMap::itself ? world::LevelMap::itself : Engine::FindObjectOfType<world::LevelMap>();
    mainCamera = platform::Camera::Main();
    canvas = game_object->GetComponent<platform::Canvas>();
    GetBuildingData();
    // Saved buildings go up before the icons are made, because the loop below skips plots that are
    // already occupied.
    for (const Building& record : m_buildings.buildings) BuildBuilding(&record, {});
    placeholderIconsParent = Engine::CreateObject("PlaceholderParent", transform());
    for (BuildingPlaceholder* plot : buildingPlaceholders) {
        if (plot->isOcuppied) continue;
        platform::GameObject* icon = Engine::Instantiate(buildingIcon.path, &placeholderIconsParent->transform);
        if (!icon) {
            platform::Log::Error("BuildingMapUI: no build icon at " + buildingIcon.path);
            // Every icon comes from the same path, so after one failure the remaining plots would
            // fail too.
            break;
        }
        plot->placeholderIndicator = icon;
        plot->AddButton();
    }
    if (closeButton) closeButton->on_click.AddListener([this] { CloseSelection(); });
    if (selectionUI) selectionUI->SetActive(false);
    UpdateIconsPositions();
}

// The camera rig hangs under a plot, not under this object, so it has to be destroyed here.
// Clearing both pointers lets FixedUpdate skip the glide's movement.
void BuildingMapUI::OnDisable() {
    if (currentCameraPlaceholder) Engine::Destroy(currentCameraPlaceholder);
    currentCameraPlaceholder = nullptr;
    currentCameraTransform = nullptr;
}

void BuildingMapUI::GetBuildingData() { m_buildings = Buildings::Load(); }

bool BuildingMapUI::ReturnSelectionUIState() const { return selectionUI && selectionUI->ActiveSelf(); }

void BuildingMapUI::OpenFor(BuildingPlaceholder* placeholder) {
    if (ReturnSelectionUIState() || CinematicRunning()) return;
    EnableSelectionUI(true);
    m_currentPlaceholder = placeholder;
}

// Opening and closing are mirror images: the panel is shown or hidden, and truck input, plot icons
// and canvas order follow. Closing also forgets the chosen plot, so whatever needs
// m_currentPlaceholder must run before EnableSelectionUI(false).
void BuildingMapUI::EnableSelectionUI(bool state) {
    if (selectionUI) selectionUI->SetActive(state);
    if (world::CharacterControl* truck = world::CharacterControl::Live()) truck->isInputEnabled = !state;
    SetBuildingIndicatorIconsActive(!state);
    if (canvas) canvas->sorting_order = state ? PANEL_SORTING_ORDER : 0;
    if (!state) m_currentPlaceholder = nullptr;
}

void BuildingMapUI::SetBuildingIndicatorIconsActive(bool state) {
    for (BuildingPlaceholder* plot : buildingPlaceholders)
        if (!plot->isOcuppied && plot->placeholderIndicator) plot->placeholderIndicator->SetActive(state);
}

void BuildingMapUI::UpdateIconsPositions() {
    // A camera that has been destroyed is looked up again, and with no camera at all the icons
    // stay where they were.
    if (!mainCamera || mainCamera->IsDestroyed()) mainCamera = platform::Camera::Main();
    if (!mainCamera) return;
    for (BuildingPlaceholder* plot : buildingPlaceholders) {
        if (plot->isOcuppied || !plot->placeholderIndicator) continue;
        auto* element = plot->placeholderIndicator->GetComponent<platform::UiElement>();
        if (element) element->PlaceAtWorld(plot->transform()->Position() + platform::Vec3{0, ICON_HEIGHT, 0}, mainCamera);
    }
}

// Plots are matched by object name, the same name the saved record holds. If two plots share a
// name, the first in the list is returned, so names need to be unique.
BuildingPlaceholder* BuildingMapUI::FindPlaceholder(const std::string& name) const {
    for (BuildingPlaceholder* plot : buildingPlaceholders)
        if (plot->game_object->name == name) return plot;
    return nullptr;
}

// Checks first, then pays, then builds. Each early return leaves the panel open and the plot
// chosen, so the player can pick something else.
bool BuildingMapUI::Purchase(const BuildButton& button) {
    BuildingPlaceholder* plot = m_currentPlaceholder;
    if (!plot || plot->isOcuppied || CinematicRunning()) {
        platform::Log::Warning("BuildingMapUI: no free plot is chosen; nothing was bought");
        return false;
    }
    const std::string name = button.BuildingName();
    if (!button.CheckPrice()) {
        platform::Log::Warning("BuildingMapUI: too few coins for " + name + "; nothing was bought");
        return false;
    }
    const std::string plot_name = plot->game_object->name;
    // The first callback appends the record and the second removes the last one; nothing else may
    // append between them, or the wrong entry would be taken back.
    if (!CoinPurchase::Make(
            button.buildingCost, [&] { m_buildings.Record(name, plot_name); }, [&] { m_buildings.TakeBackLast(); })) {
        platform::Log::Error("Buildings: " + name + " could not be saved; nothing was bought");
        return false;
    }
    AnalyticsWrapper::TrackBuild(name);
    // This must come before the panel closes, since BuildBuilding reads m_currentPlaceholder and
    // closing clears it.
    BuildBuilding(nullptr, button.buildingToBuild.path);
    EnableSelectionUI(false);
    return true;
}

// The record branch finishes within the call. The template branch only marks the plot, moves the
// truck and starts the camera; the building itself appears later, in PlaceNewBuilding.
bool BuildingMapUI::BuildBuilding(const Building* record, const std::string& building) {
    if (record) {
        BuildingPlaceholder* plot = FindPlaceholder(record->bPlaceholder);
        if (!plot || plot->isOcuppied) {
            platform::Log::Warning("BuildingMapUI: no free plot " + record->bPlaceholder + " for " + record->bName);
            return false;
        }
        // The copy is made before the plot is marked occupied, so a saved name without a template
        // leaves the plot free and Start still gives it an icon.
        platform::GameObject* copy = Engine::Instantiate(BUILDINGS_PATH + record->bName);
        if (!copy) {
            platform::Log::Warning("BuildingMapUI: no building named " + record->bName);
            return false;
        }
        copy->transform.SetParent(plot->transform(), true);
        plot->SetPlaceholderOccupied();
        copy->transform.local_rotation = platform::Quat();
        copy->transform.local_position = {0, 0, 0};
        // Rebuilt buildings are shrunk, so a local scale of 1 becomes 0.87; PlaceNewBuilding
        // applies no such factor.
        copy->transform.local_scale = copy->transform.local_scale * REBUILT_SCALE;
        return true;
    }
    BuildingPlaceholder* plot = m_currentPlaceholder;
    if (!plot) return false;
    plot->SetPlaceholderOccupied();
    // The parent is hidden as well as the single icons, because closing the panel right after a
    // purchase switches the icons back on. They stay out of sight until StartGlideBack shows the
    // parent.
    if (placeholderIconsParent) placeholderIconsParent->SetActive(false);
    if (world::CharacterControl* truck = world::CharacterControl::Live()) {
        platform::Transform* t = truck->transform();
        platform::Vec3 back = t->Position() - t->Forward() * TRUCK_BACK_OFF;
        // With a rigid body the move goes through physics; otherwise the transform is set
        // directly.
        if (truck->body)
            truck->body->MovePosition(back);
        else
            t->SetPosition(back);
    }
    if (!cinematicCamera.Empty()) currentCameraPlaceholder = Engine::Instantiate(cinematicCamera.path, plot->transform());
    if (currentCameraPlaceholder) {
        currentCameraPlaceholder->transform.local_position = {0, 0, 0};
        currentCameraPlaceholder->transform.local_scale = {1, 1, 1};
        // The first child of the rig is the node that glides back. A rig without children still
        // runs its full time but moves nothing.
        currentCameraTransform = currentCameraPlaceholder->transform.ChildCount() > 0 ? currentCameraPlaceholder->transform.GetChild(0) : nullptr;
    }
    pending_building = building;
    build_plot = plot;
    build_phase = 1;
    build_timer = PLACE_DELAY;
    cinematicCameraLerp = false;
    return true;
}

void BuildingMapUI::Update(float dt) {
    if (build_phase == 0) return;
    build_timer -= dt;
    if (build_timer > 0) return;
    if (build_phase == 1) {
        PlaceNewBuilding();
        build_phase = 2;
        build_timer = SHOW_DELAY;
    } else {
        build_phase = 0;
        StartGlideBack();
    }
}

void BuildingMapUI::PlaceNewBuilding() {
    if (m_levelMap && !m_levelMap->IsDestroyed()) m_levelMap->ShowLevelTarget();
    if (!build_plot) return;
    // pending_building is used as a full path, while saved records hold a bare name that needs
    // BUILDINGS_PATH in front.
    if (platform::GameObject* copy = Engine::Instantiate(pending_building)) {
        copy->transform.SetParent(build_plot->transform(), true);
        copy->transform.local_rotation = platform::Quat();
        copy->transform.local_position = {0, 0, 0};
    } else {
        platform::Log::Warning("BuildingMapUI: no building template at " + pending_building);
    }
    if (!buildParticle.Empty() && !platform::Motion::Reduced())
        if (platform::GameObject* burst = Engine::Instantiate(buildParticle.path, build_plot->transform()))
            burst->transform.local_position = {0, 0, 0};
}

void BuildingMapUI::StartGlideBack() {
    build_plot = nullptr;
    // Set in the same call that ends the phases, so CinematicRunning stays true without a gap and
    // no new purchase can slip in.
    cinematicCameraLerp = true;
    if (placeholderIconsParent) placeholderIconsParent->SetActive(true);
    if (currentCameraPlaceholder) {
        // The orbit and the animator would go on turning the rig and pull against the glide.
        if (auto* orbit = currentCameraPlaceholder->GetComponent<CinematicOrbit>()) Engine::Destroy(orbit);
        if (auto* animator = currentCameraPlaceholder->GetComponent<platform::Animator>()) Engine::Destroy(animator);
    }
}

void BuildingMapUI::FixedUpdate(float dt) {
    UpdateIconsPositions();
    if (!cinematicCameraLerp) return;
    currentCinematicTime += dt;
    float t = std::clamp(currentCinematicTime, 0.0f, 1.0f);
    if (currentCameraTransform && mainCamera) {
        platform::Transform* main = mainCamera->transform();
        platform::Vec3 p = currentCameraTransform->Position();
        // Each step closes the share t of the distance still left, not of the original one. With
        // steps of 0.25 seconds the remaining gap is 0.75, 0.375, about 0.09 and then 0, so the
        // camera lands exactly on the main camera before it is destroyed.
        currentCameraTransform->SetPosition(p + (main->Position() - p) * t);
        currentCameraTransform->SetRotation(platform::Quat::Lerp(currentCameraTransform->Rotation(), main->Rotation(), t));
    }
    if (currentCinematicTime >= 1.0f) {
        cinematicCameraLerp = false;
        // The clock goes back to zero for the next purchase; otherwise that glide would jump
        // straight to its end.
        currentCinematicTime = 0.0f;
        if (currentCameraPlaceholder) Engine::Destroy(currentCameraPlaceholder);
        currentCameraPlaceholder = nullptr;
        currentCameraTransform = nullptr;
    }
}

}  // namespace town
