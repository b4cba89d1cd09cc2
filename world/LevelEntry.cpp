/*
 * Handles both ends of a trip between areas. GoToOtherArea sets GameManager::in_transit, starts
 * the drive out and asks for the new map; Arrive then places the truck in the new scene and starts
 * the drive in. While in_transit is set, the trigger ignores the player, so driving through the
 * entrance does not open the panel again.
 */
#include "world/LevelEntry.h"

#include "levelflow/GameManager.h"
#include "platform/content/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "world/AreaSelection.h"
#include "world/CameraDamp.h"
#include "world/CharacterControl.h"

namespace world {

using levelflow::GameManager;

namespace {

// The tag may sit on the collider's own object or on the rigidbody it belongs to, so a part of the
// truck counts as well.
bool IsPlayer(platform::Component* collider) {
    if (!collider || !collider->game_object) return false;
    if (collider->game_object->CompareTag("Player")) return true;
    auto* c = dynamic_cast<platform::Collider*>(collider);
    platform::Rigidbody* body = c ? c->AttachedRigidbody() : nullptr;
    return body && body->game_object->CompareTag("Player");
}

}  // namespace

void LevelEntry::Arrive() {
    // `itself` is set in Start, which may not have run yet when the scene flow calls this, so the
    // scene is searched as a fallback.
    LevelEntry* entry = itself ? itself : platform::Engine::FindObjectOfType<LevelEntry>();
    CharacterControl* truck = CharacterControl::Live();
    CameraDamp* camera = CameraDamp::Live();
    if (!entry || !entry->leave_point || !entry->entry_point || !truck) {
        platform::Log::Warning("LevelEntry: arrived in transit without an entrance; the truck starts where the scene puts it");
        // Left set, the flag would keep the entrance trigger dead and make LevelMap skip the saved
        // position.
        GameManager::in_transit = false;
        return;
    }
    if (camera) camera->state = CameraDamp::STATE_CAMERA_IDLE;
    truck->transform()->SetPosition(entry->leave_point->Position());
    truck->transform()->SetRotation(entry->leave_point->Rotation());
    if (camera) camera->GoToTargetWithOffset(entry->entry_point->Position());
    // False marks the drive in; GoToOtherArea passes true for the drive out.
    truck->SetTransit(entry->entry_point, false);
    entry->OpenBarrier();
}

void LevelEntry::Start() {
    itself = this;
    if (areaSelection) areaSelection->game_object->SetActive(false);
}

void LevelEntry::OnDisable() {
    // The check leaves the pointer alone if another entrance has already taken it over.
    if (itself == this) itself = nullptr;
}

void LevelEntry::OnTriggerEnter(platform::Component* other_collider) {
    if (!IsPlayer(other_collider) || GameManager::in_transit) return;
    if (!areaSelection) {
        platform::Log::Info("LevelEntry: no area selection panel on this map");
        return;
    }
    areaSelection->SetAreaSelectionUIActive(true);
}

void LevelEntry::OpenBarrier() {
    if (auto* barrier = game_object->GetComponentInChildren<platform::Animator>()) barrier->SetTrigger("DriveThrough");
}

void LevelEntry::GoToOtherArea(int map_type) {
    CharacterControl* truck = CharacterControl::itself;
    // A second choice during the drive is ignored, so the map load is not requested twice.
    if (truck && truck->state == CharacterControl::STATE_TRANSIT) return;
    // Set before the drive starts, so the truck crossing the trigger on its way out is ignored.
    GameManager::in_transit = true;
    if (areaSelection) areaSelection->game_object->SetActive(false);
    if (truck) truck->SetTransit(leave_point, true);
    if (GameManager::itself) GameManager::itself->LoadMap(map_type);
    OpenBarrier();
}

}  // namespace world
