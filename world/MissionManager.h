// A loop of delivery orders on an area map. Each order puts its boxes at the
// pick-up place (from `cargo_template`, in a row); once all of them ride on
// the truck the goal becomes the client and a 20-second countdown runs.
// Driving up to the client delivers the whole stack, top box first, and
// completes the order (late orders pay 1 coin per box instead of 5). The
// next order, 3 seconds later, goes to the next client with two boxes more.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/TypeBuilder.h"

namespace platform {
class Animator;
class AudioSource;
class Label;
}  // namespace platform

namespace world {

class CargoBox;
class MissionTarget;

class MissionManager : public platform::Component {
public:
    static constexpr int STATE_DISABLED = 0;
    static constexpr int STATE_PICK_UP = 1;
    static constexpr int STATE_DELIVER = 2;
    static constexpr int STATE_DROPED = 3;
    static constexpr int STATE_COMPLETED = 4;
    static constexpr float FIRST_ORDER_WAIT = 2.0f;
    static constexpr float DELIVER_TIME = 20.0f;
    static constexpr float RESULT_TIME = 3.0f;
    static constexpr int FIRST_ORDER_SIZE = 3;
    static constexpr int ORDER_GROWTH = 2;
    static constexpr int LATE_COINS = 1;

    static inline MissionManager* itself = nullptr;

    int state = STATE_DISABLED;
    platform::Label* timer_text = nullptr;
    platform::Label* cargo_count = nullptr;
    platform::Label* coin_text = nullptr;
    platform::Animator* coin_animator = nullptr;
    platform::Transform* coin_icon_transform = nullptr;
    platform::TemplateRef flying_coin;
    std::string flying_coin_sound;
    std::string collect_coin_sound;
    std::string bell_sound;
    std::vector<MissionTarget*> mission_targets;
    MissionTarget* mission_start_target = nullptr;
    MissionTarget* mission_target = nullptr;
    platform::Animator* animator = nullptr;
    int coin_number = 0;
    platform::AudioSource* sound = nullptr;
    std::vector<CargoBox*> mission_cargo;
    float timer = 0.0f;
    float deliver_timer = 0.0f;
    int mission_num = 0;
    int cargo_num = FIRST_ORDER_SIZE;
    // The order's boxes, set out at the pick-up place.
    platform::TemplateRef cargo_template;
    float cargo_spacing = 1.6f;
    // The truck this near the client (on the ground plane) hands the stack over.
    float deliver_distance = 5.0f;

    void Awake() override;
    void Start() override;
    void Update(float dt) override;
    void OnDestroy() override;

    void AddMissionCargo(int count);
    void UpdateTimer(float dt);
    void CargoDelivered();
    void DeliveryFailed();
    void SetCoin(int amount);
    platform::Transform* GetFreeCargo() const;
    float GetTimeLeft() const { return deliver_timer; }
    void AddFlyingCoins(platform::Vec3 world_position, int count);
    // A box that goes away leaves the order.
    void Forget(CargoBox* box);

private:
    void SetTrigger(const std::string& trigger);
    void PlaySound(const std::string& clip);
    void SpawnOrderCargo(int count);
    // Shows picked/total of the order; returns the picked ones.
    int ShowCargoCount();
    bool TruckAtClient() const;
    void DeliverStack();
};

}  // namespace world
