/*
 * Moves boxes from a queue of contacts onto a stack and off it again. QueuePickUp fills pending,
 * FixedUpdate empties it through ApplyPickUps and AddCargo, and boxes leave by delivery, by a drop
 * or by Forget when they are destroyed. The list order is the physical order: each box after the
 * first is joined to the one before it when it is added, so removal has to respect it.
 */
#include "world/CargoManager.h"

#include <algorithm>

#include "levelflow/ProgressCont.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "world/CargoBox.h"
#include "world/MissionManager.h"

namespace world {

void CargoManager::Start() {
    itself = this;
    sound = game_object->GetComponent<platform::AudioSource>();
    if (!sound) sound = game_object->AddComponent<platform::AudioSource>();
    started = true;
}

void CargoManager::OnDestroy() {
    if (itself == this) itself = nullptr;
}

void CargoManager::FixedUpdate(float) { ApplyPickUps(); }

void CargoManager::QueuePickUp(CargoBox* box) {
    if (!started || !box) return;
    // One box can report several contacts before the next physics update; it is queued once.
    if (std::find(pending.begin(), pending.end(), box) == pending.end()) pending.push_back(box);
}

void CargoManager::ApplyPickUps() {
    std::vector<CargoBox*> queue;
    // Works on a swapped-out list, so a contact queued while boxes are being stacked waits for the
    // next update instead of disturbing this loop.
    queue.swap(pending);
    for (CargoBox* box : queue)
        if (box->state == CargoBox::STATE_FREE && !box->game_object->IsDestroyed()) AddCargo(box);
}

void CargoManager::AddCargo(CargoBox* box) {
    if (!box || box->state == CargoBox::STATE_EQUIPED) return;
    if (all_cargo.empty())
        box->AddToStack(transform(), base_transform ? base_transform : transform(), true);
    else
        box->AddToStack(transform(), all_cargo.back()->transform(), false);
    if (sound && !pick_up_sound.empty()) sound->PlayOneShot(pick_up_sound);
    all_cargo.push_back(box);
}

bool CargoManager::DeliverCargo() {
    if (all_cargo.empty()) return true;
    CargoBox* top = all_cargo.back();
    platform::Vec3 where = top->body ? top->body->Position() : top->transform()->Position();
    if (MissionManager::itself) {
        MissionManager::itself->AddFlyingCoins(where, DELIVERY_COINS);
    } else if (levelflow::ProgressCont::itself) {
        levelflow::ProgressCont::itself->AddFlyingCoins(where, DELIVERY_COINS);
    } else {
        levelflow::ProgressCont::AddToStoredCoins(DELIVERY_COINS);
    }
    all_cargo.pop_back();
    if (MissionManager::itself) MissionManager::itself->Forget(top);
    platform::Engine::Destroy(top->game_object);
    return false;
}

void CargoManager::DropCargo() {
    std::vector<CargoBox*> stack;
    // The list is emptied first, so the stack already counts as empty while the boxes are let go.
    stack.swap(all_cargo);
    for (CargoBox* box : stack) box->RemoveFromStack();
}

void CargoManager::Release(CargoBox* box) {
    auto it = std::find(all_cargo.begin(), all_cargo.end(), box);
    if (it == all_cargo.end()) return;
    // With A, B, C stacked, releasing B drops B and C and leaves A.
    std::vector<CargoBox*> falling(it, all_cargo.end());
    all_cargo.erase(it, all_cargo.end());
    for (CargoBox* b : falling) b->RemoveFromStack();
}

void CargoManager::Forget(CargoBox* box) {
    all_cargo.erase(std::remove(all_cargo.begin(), all_cargo.end(), box), all_cargo.end());
    pending.erase(std::remove(pending.begin(), pending.end(), box), pending.end());
}

}  // namespace world
