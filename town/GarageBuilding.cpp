/*
 * Steers the garage door and the goal points of the truck's drive in and out. Update works the
 * door by distance, but steps aside during STATE_MOVING_IN_GARAGE and STATE_IN_GARAGE, when only
 * SetDoorClosed moves it. Both compare with door_closed first, so after Start the animator is told
 * only of changes.
 */
#include "town/GarageBuilding.h"

#include "platform/content/Animator.h"
#include "platform/core/GameObject.h"
#include "world/CameraDamp.h"
#include "world/CharacterControl.h"

namespace town {

using world::CharacterControl;

void GarageBuilding::OnEnable() {
    itself = this;
    world::GarageLink::building = this;
}

void GarageBuilding::OnDisable() {
    if (world::GarageLink::building == this) world::GarageLink::building = nullptr;
    if (itself == this) {
        itself = nullptr;
        player_target = nullptr;
    }
}

void GarageBuilding::Start() {
    // A player set beforehand wins; the live truck is only the fallback.
    if (!player)
        if (CharacterControl* truck = CharacterControl::Live()) player = truck->transform();
    door_animator = garage_door ? garage_door->game_object->GetComponent<platform::Animator>() : nullptr;
    door_closed = true;
    if (door_animator) door_animator->SetBool("door_closed", true);
}

void GarageBuilding::Update(float) {
    CharacterControl* truck = CharacterControl::Live();
    if (!player || !garage_door) return;
    if (truck && (truck->state == CharacterControl::STATE_MOVING_IN_GARAGE || truck->state == CharacterControl::STATE_IN_GARAGE)) return;
    distance_between_player = (player->Position() - garage_door->Position()).Length();
    // Both comparisons are strict, so at exactly 10 units the door stays as it is.
    if (distance_between_player < DOOR_DISTANCE && door_closed) {
        door_closed = false;
        if (door_animator) door_animator->SetBool("door_closed", false);
    } else if (distance_between_player > DOOR_DISTANCE && !door_closed) {
        door_closed = true;
        if (radius) radius->SetActive(true);
        if (door_animator) door_animator->SetBool("door_closed", true);
    }
}

void GarageBuilding::SetPlayerTarget(bool move_in) {
    if (move_in) {
        player_target = entry_point;
        return;
    }
    // Driving out also sends the camera to the exit; without an exit the goal is null and the
    // camera is left alone.
    player_target = garage_exit;
    if (garage_exit)
        if (world::CameraDamp* camera = world::CameraDamp::Live()) camera->GoToTargetWithOffset(garage_exit->Position());
}

void GarageBuilding::SetDoorClosed(bool closed) {
    if (closed == door_closed) return;
    door_closed = closed;
    if (radius) radius->SetActive(!closed);
    if (door_animator) door_animator->SetBool("door_closed", closed);
}

}  // namespace town
