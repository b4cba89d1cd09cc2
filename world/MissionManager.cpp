/*
 * Runs the delivery orders of an area map as a state machine that Update steps: wait, pick up,
 * deliver, show the result, start the next order. mission_cargo holds the current order's boxes,
 * and their own state tells Update whether to collect or to deliver, so losing a box on the way
 * sends the goal back to the pick-up place. The field timer serves both the wait before an order
 * and the pause after a result, while deliver_timer decides whether an order counts as late. Coins
 * are added to the total stored through ProgressCont, and the label here shows that total.
 */
#include "world/MissionManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "levelflow/CoinFlying.h"
#include "levelflow/ProgressCont.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/Animator.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/store/Preferences.h"
#include "platform/ui/Label.h"
#include "world/CargoBox.h"
#include "world/CargoManager.h"
#include "world/CharacterControl.h"
#include "world/MissionTarget.h"

namespace world {

using platform::Preferences;
using platform::Vec3;

namespace {
constexpr const char* TOTAL_COINS_KEY = levelflow::ProgressCont::TOTAL_COINS_KEY;
}

void MissionManager::Awake() {
    itself = this;
    animator = game_object->GetComponent<platform::Animator>();
}

void MissionManager::OnDestroy() {
    // Another instance may have taken over itself by now, so only the current owner clears it.
    if (itself == this) itself = nullptr;
}

void MissionManager::Start() {
    sound = game_object->GetComponent<platform::AudioSource>();
    if (!sound) sound = game_object->AddComponent<platform::AudioSource>();
    if (coin_text) coin_text->text = "0";
    coin_number = Preferences::GetInt(TOTAL_COINS_KEY, 0);
    if (coin_text) coin_text->text = std::to_string(coin_number);
    mission_cargo.clear();
    timer = FIRST_ORDER_WAIT;
    mission_target = mission_start_target;
}

// Counts from the boxes' own state on each call, so there is no separate counter to keep in step
// when a box is loaded or lost.
int MissionManager::ShowCargoCount() {
    int picked = 0;
    for (const CargoBox* box : mission_cargo)
        if (box->state == CargoBox::STATE_EQUIPED) ++picked;
    if (cargo_count) cargo_count->text = std::to_string(picked) + "/" + std::to_string(mission_cargo.size());
    return picked;
}

void MissionManager::Update(float dt) {
    int total = static_cast<int>(mission_cargo.size());
    int picked = ShowCargoCount();

    switch (state) {
        case STATE_DISABLED:
            timer -= dt;
            if (timer < 0.0f) AddMissionCargo(cargo_num);
            break;
        case STATE_PICK_UP:
            // An order whose boxes could not be spawned passes at once, as 0 of 0.
            if (picked == total) {
                // AddMissionCargo wraps mission_num before it enters this state, which keeps the
                // index within the list.
                mission_target = mission_targets[mission_num];
                state = STATE_DELIVER;
                SetTrigger("deliver");
            }
            break;
        case STATE_DELIVER:
            // Runs before the arrival test, so time that runs out in this very step makes the
            // order late. The countdown rests while a lost box is being fetched and goes on from
            // what was left.
            UpdateTimer(dt);
            if (picked != total) {
                mission_target = mission_start_target;
                state = STATE_PICK_UP;
                SetTrigger("pick_up");
            } else if (TruckAtClient()) {
                DeliverStack();
                // Leaves STATE_DELIVER, so the stack is handed over once per order.
                CargoDelivered();
            }
            break;
        case STATE_COMPLETED:
            timer -= dt;
            if (timer < 0.0f) {
                // From the default size the orders hold 3, 5, 7 boxes and so on. The size keeps
                // growing even when the client index wraps round.
                mission_num += 1;
                cargo_num += ORDER_GROWTH;
                AddMissionCargo(cargo_num);
            }
            break;
        default:
            break;
    }
}

void MissionManager::AddMissionCargo(int count) {
    if (mission_targets.empty()) {
        // No client to serve: the loop waits instead of starting an order it cannot finish.
        state = STATE_DISABLED;
        // Refilled so the next try comes 2 seconds later and not on every Update.
        timer = FIRST_ORDER_WAIT;
        return;
    }
    // Past the last client the round begins again: with three targets, a mission_num of 3 becomes
    // 0.
    if (mission_num >= static_cast<int>(mission_targets.size())) mission_num = 0;
    SetTrigger("new_order");
    PlaySound(bell_sound);
    state = STATE_PICK_UP;
    mission_target = mission_start_target;
    deliver_timer = DELIVER_TIME;
    // The member list is emptied before any box goes. If releasing or destroying a box leads to
    // Forget, that call edits mission_cargo and not the list being walked here.
    std::vector<CargoBox*> old;
    old.swap(mission_cargo);
    for (CargoBox* box : old) {
        // A box of the old order still riding on the truck leaves the stack before it goes.
        if (CargoManager::itself) CargoManager::itself->Release(box);
        platform::Engine::Destroy(box->game_object);
    }
    SpawnOrderCargo(count);
    // Update has already drawn the label for the old order in this step, so it is drawn again for
    // the new one.
    ShowCargoCount();
}

// May place fewer boxes than count, even none. The order's total is the length of mission_cargo,
// so it can still be completed.
void MissionManager::SpawnOrderCargo(int count) {
    if (cargo_template.Empty() || !mission_start_target) return;
    platform::Transform* place = mission_start_target->transform();
    Vec3 origin = place->Position();
    Vec3 right = place->Right();
    Vec3 forward = place->Forward();
    // Rows of three in front of the pick-up place.
    for (int i = 0; i < count; ++i) {
        // With the default spacing of 1.6, box 0 stands 1.6 to the left and 3.2 ahead; box 4 is in
        // the middle column (4 % 3 - 1 = 0) of the second row, 4.8 ahead.
        float across = static_cast<float>(i % 3 - 1) * cargo_spacing;
        float ahead = (2.0f + static_cast<float>(i / 3)) * cargo_spacing;
        Vec3 at = origin + right * across + forward * ahead;
        // Replaces the height from the sum above, so a tilted pick-up place does not sink or lift
        // the far rows.
        at.y = origin.y + 0.5f;
        platform::GameObject* g = platform::Engine::Instantiate(cargo_template.path, at, place->Rotation());
        CargoBox* box = g ? g->GetComponent<CargoBox>() : nullptr;
        // An instance without a CargoBox could never be picked up, so it is removed and not
        // counted.
        if (!box) {
            if (g) platform::Engine::Destroy(g);
            continue;
        }
        g->name = "OrderCargo_" + std::to_string(i);
        mission_cargo.push_back(box);
    }
}

bool MissionManager::TruckAtClient() const {
    CharacterControl* truck = CharacterControl::itself;
    if (!truck || !mission_target) return false;
    Vec3 d = truck->transform()->Position() - mission_target->transform()->Position();
    // Height is dropped, so a client above or below the road is not out of reach. An offset of 3
    // by 4 gives exactly 5, which still counts as arrived at the default distance.
    d.y = 0.0f;
    return d.Length() <= deliver_distance;
}

void MissionManager::DeliverStack() {
    if (!CargoManager::itself) return;
    // The work is in the condition: DeliverCargo is repeated until it returns true, which is the
    // only way out of the loop.
    while (!CargoManager::itself->DeliverCargo()) {
    }
}

void MissionManager::UpdateTimer(float dt) {
    // Once time is up the label is left alone and keeps its last text, 0:00.
    if (deliver_timer <= 0.0f) return;
    deliver_timer = std::max(deliver_timer - dt, 0.0f);
    // Both parts round down: 75.5 gives 1:15 and 19.4 gives 0:19. During the last second the label
    // reads 0:00 while the order is still on time.
    int minutes = static_cast<int>(std::floor(deliver_timer / 60.0f));
    int seconds = static_cast<int>(std::floor(deliver_timer - 60.0f * static_cast<float>(minutes)));
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d", minutes, seconds);
    if (timer_text) timer_text->text = text;
}

// A late order is also completed: it shows the failed result, but the loop still moves on to the
// next client and a bigger order.
void MissionManager::CargoDelivered() {
    timer = RESULT_TIME;
    platform::Animator* character = mission_target ? mission_target->char_animator : nullptr;
    if (deliver_timer > 0.0f) {
        SetTrigger("completed");
        // Checked first so that a character already dancing is not triggered again.
        if (character && !character->IsInState("dance")) character->SetTrigger("dance");
    } else {
        if (character && !character->IsInState("lose")) character->SetTrigger("lose");
        SetTrigger("failed");
    }
    state = STATE_COMPLETED;
}

// Unlike a late delivery this goes back to STATE_DISABLED, so after 3 seconds AddMissionCargo
// starts again with the same client and the same number of boxes.
void MissionManager::DeliveryFailed() {
    timer = RESULT_TIME;
    SetTrigger("failed");
    state = STATE_DISABLED;
}

// Returns the first box in spawn order that is not on the truck, or null when all are loaded or
// the order is empty.
platform::Transform* MissionManager::GetFreeCargo() const {
    for (CargoBox* box : mission_cargo)
        if (box->state != CargoBox::STATE_EQUIPED) return box->transform();
    return nullptr;
}

void MissionManager::AddFlyingCoins(Vec3 world_position, int count) {
    // count is paid only while time is left; a late call pays one coin whatever count says.
    int n = deliver_timer > 0.0f ? count : LATE_COINS;
    // Without a main camera the world x and y are used as the screen position.
    platform::Vec3 screen = world_position;
    if (const platform::Camera* cam = platform::Camera::Main()) screen = cam->WorldToScreenPoint(world_position);
    platform::Transform* layer = transform()->Parent();
    for (int i = 0; i < n; ++i) {
        platform::GameObject* icon = flying_coin.Empty() ? nullptr : platform::Engine::Instantiate(flying_coin.path, layer);
        auto* flying = icon ? icon->GetComponent<levelflow::CoinFlying>() : nullptr;
        if (!flying || !levelflow::ProgressCont::itself) {
            // Without an icon, or without the counter that saves what icons carry, the coin is paid here.
            if (icon) platform::Engine::Destroy(icon);
            SetCoin(1);
            continue;
        }
        levelflow::CoinFlying::SetScreenPosition(icon, {screen.x, screen.y});
        flying->Init(coin_icon_transform);
    }
    PlaySound(flying_coin_sound);
}

// Takes the coins to add, not a new total; AddToStoredCoins gives back the figure that is shown.
void MissionManager::SetCoin(int amount) {
    coin_number = levelflow::ProgressCont::AddToStoredCoins(amount);
    if (coin_text) coin_text->text = std::to_string(coin_number);
    if (coin_animator) coin_animator->SetTrigger("play");
    if (levelflow::ProgressCont* p = levelflow::ProgressCont::itself) {
        // The map's coin display shows the one stored total.
        p->coin_number = coin_number;
        if (p->coin_text) p->coin_text->text = std::to_string(coin_number);
    }
    PlaySound(collect_coin_sound);
}

void MissionManager::Forget(CargoBox* box) {
    // A box that is not in the list changes nothing. Removing one lowers the total, so the
    // remaining boxes alone can complete the pick-up.
    mission_cargo.erase(std::remove(mission_cargo.begin(), mission_cargo.end(), box), mission_cargo.end());
}

void MissionManager::SetTrigger(const std::string& trigger) {
    if (animator) animator->SetTrigger(trigger);
}

void MissionManager::PlaySound(const std::string& clip) {
    if (sound && !clip.empty()) sound->PlayOneShot(clip);
}

}  // namespace world
