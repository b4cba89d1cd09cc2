// The garage showroom: browse the trucks by swiping, buy one for sale with
// coins, select the one to drive. Fades in over the current screen; gives an
// area's gift truck the first time the garage opens in that area. One per
// scene; it registers with the open world while enabled.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "town/TruckSkins.h"
#include "world/GarageLink.h"

namespace platform {
class Animator;
class Button;
class Camera;
class GameObject;
class Image;
class Label;
class ParticleSystem;
}  // namespace platform

namespace town {

class Garage : public platform::Component, public world::GarageShowroom {
public:
    static constexpr int GARAGE_STATE_OFF = 0;
    static constexpr int GARAGE_STATE_ON = 1;
    static constexpr float FADE_ANIMATION_SPEED = 20.0f;
    static constexpr const char* CURRENT_TRUCK_KEY = "current_truck_selected";

    static inline Garage* itself = nullptr;
    static inline int state = GARAGE_STATE_OFF;
    static inline bool is_open_by_button = false;

    std::vector<platform::GameObject*> all_trucks;
    platform::Animator* truck_placeholder_platform = nullptr;
    platform::Animator* truck_unlock_ui_animator = nullptr;
    platform::ParticleSystem* unlock_particle = nullptr;
    platform::Image* renderer_result = nullptr;
    platform::GameObject* garage_ui = nullptr;
    platform::Button* select_button = nullptr;
    platform::Button* unlock_button = nullptr;
    platform::Button* not_enough_button = nullptr;
    TruckSkins truck_skins;
    platform::Label* unlock_cost = nullptr;
    platform::Label* not_enough_cost = nullptr;
    float change_state_timer = 0.0f;
    std::string current_truck_selected;
    int current_truck_index = 0;
    platform::Color color_target{1, 1, 1, 0};
    platform::Camera* scene_renderer = nullptr;
    // The showroom's own coin count: the stored total, kept up to date while it is on.
    platform::Label* coins_text = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update(float dt) override;

    // world::GarageShowroom
    void Init() override;
    void SetActiveGarage(bool active, float timer, bool open_by_button) override;
    int State() const override { return state; }

    void SelectTruck();
    void BuyTruck();
    void ExitGarage();
    void SelectNextTruck(int step);
    // The showroom's arrow buttons: the same as a swipe.
    void ShowNextTruck() { SelectNextTruck(+1); }
    void ShowPreviousTruck() { SelectNextTruck(-1); }
    void SelectTruckByNameUI(const std::string& name);
    void TruckStatusButton(bool unlocked, int price);
    void CheckForMapUnlocks();
    // False when the change could not be saved (the truck stays locked).
    bool UnlockTruck(TruckData& data);
    // False when the saved-data file could not be written.
    bool SaveGarageData();
    bool CheckTransitionIsFinished();

private:
    std::vector<TruckData> SceneTrucks() const;
    int IndexOf(const std::string& name) const;
    bool Browsable(int index) const;
    void LeaveShowroom();
    void ShowCoins();
    // The particles and the turntable of a truck bought or given.
    void ShowUnlocking();
    // The selection and the truck list into the saved data, without saving.
    void RecordGarageData();
    bool initialized = false;
    int coins_shown = -1;
    bool listeners_added = false;
};

}  // namespace town
