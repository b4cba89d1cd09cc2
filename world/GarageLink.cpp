/*
 * Passes the map's garage requests to whichever showroom and building are registered in two static
 * pointers, testing the pointer before each use. Without a showroom the state reads as off and
 * opening only writes a log line; without a building there is no drive target and door requests do
 * nothing. The map button goes through the same activation call once the truck's state allows it.
 */
#include "world/GarageLink.h"

#include "board/TruckPlatform.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "world/CharacterControl.h"

namespace world {

namespace {
void NoShowroom() { platform::Log::Info("Garage: no showroom yet"); }
}  // namespace

void GarageLink::Init() {
    if (showroom)
        showroom->Init();
    else
        NoShowroom();
}

// Switching off with no showroom is silent, since nothing was on.
void GarageLink::SetActiveGarage(bool active, float timer, bool is_open_by_button) {
    if (showroom)
        showroom->SetActiveGarage(active, timer, is_open_by_button);
    else if (active)
        NoShowroom();
}

int GarageLink::State() { return showroom ? showroom->State() : GARAGE_STATE_OFF; }

platform::Transform* GarageLink::PlayerTarget() { return building ? building->PlayerTarget() : nullptr; }

void GarageLink::SetPlayerTarget(bool move_in) {
    if (building) building->SetPlayerTarget(move_in);
}

void GarageLink::SetDoorClosed(bool closed) {
    if (building) building->SetDoorClosed(closed);
}

void GarageLink::EnterGarage() {
    CharacterControl* truck = CharacterControl::itself;
    // With no truck registered this check passes and the garage opens.
    if (truck && truck->state != CharacterControl::STATE_RUN && truck->state != CharacterControl::STATE_STOP) {
        platform::Log::Info("Garage: the garage opens once the truck has finished its drive");
        return;
    }
    SetActiveGarage(true, 0, true);
}

void GarageLink::SelectTruckByNameFromArray(const std::string& name, const std::vector<platform::GameObject*>& bodies) {
    board::TruckPlatform::ShowTruckBody(name.empty() ? std::string(CharacterControl::DEFAULT_TRUCK) : name, bodies);
}

}  // namespace world
