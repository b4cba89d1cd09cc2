/*
 * Routes both ways of choosing a plot, the player's trigger contact and the icon's button, into
 * OnPlaceholderEnter, which hands the plot to the build map screen. Awake has to run first, since
 * it gathers the screen, renderers and collider the other methods use. Marking the plot occupied
 * closes both ways in.
 */
#include "town/BuildingPlaceholder.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "town/BuildingMapUI.h"

namespace town {

void BuildingPlaceholder::Awake() {
    m_buildingMapUI = platform::Engine::FindObjectOfType<BuildingMapUI>(true);
    // Emptied first so that a repeated run lists no renderer twice.
    plot_look.clear();
    game_object->GetComponentsInChildren<platform::MeshRenderer>(plot_look, true);
    box_collider = game_object->GetComponent<platform::BoxCollider>();
}

void BuildingPlaceholder::OnTriggerEnter(platform::Component* other_collider) {
    if (!other_collider || !other_collider->game_object->CompareTag("Player")) return;
    OnPlaceholderEnter();
}

void BuildingPlaceholder::OnPlaceholderEnter() {
    if (isOcuppied || !m_buildingMapUI) return;
    m_buildingMapUI->OpenFor(this);
}

void BuildingPlaceholder::SetPlaceholderOccupied() {
    for (platform::MeshRenderer* r : plot_look)
        if (r) r->SetEnabled(false);
    if (box_collider) box_collider->SetEnabled(false);
    isOcuppied = true;
    if (placeholderIndicator) platform::Engine::Destroy(placeholderIndicator);
    // Cleared so that a second call destroys nothing and AddButton returns early.
    placeholderIndicator = nullptr;
}

void BuildingPlaceholder::AddButton() {
    if (!placeholderIndicator) return;
    auto* button = placeholderIndicator->GetComponentInChildren<platform::Button>(true);
    if (button) button->on_click.AddListener([this] { OnPlaceholderEnter(); });
}

}  // namespace town
