// The truck the player drives on an area map. Stick input becomes velocity
// and heading each physics step; automatic drives take it out of or into an
// area through the entrance and into or out of the garage. Each frame it
// turns the guide arrow toward the current goal and checks the ground under
// it (water on the beach and build maps, crops on the farm and build maps).
#pragma once

#include <string>
#include <vector>

#include "board/DrivingTruck.h"
#include "platform/core/Math.h"
#include "platform/physics/RaycastHit.h"

namespace platform {
class Animator;
class AudioSource;
class ParticleSystem;
class Rigidbody;
}  // namespace platform

namespace world {

class CropField;

class CharacterControl : public board::DrivingTruck {
public:
    static constexpr int STATE_START = 0;
    static constexpr int STATE_RUN = 1;
    static constexpr int STATE_STOP = 6;
    static constexpr int STATE_TRANSIT = 8;
    static constexpr int STATE_MOVING_IN_GARAGE = 9;
    static constexpr int STATE_MOVING_OUT_GARAGE = 10;
    static constexpr int STATE_IN_GARAGE = 11;
    static constexpr const char* DEFAULT_TRUCK = "truck_03";
    static constexpr float SPEED = 500.0f;
    static constexpr float TRANSIT_SPEED = 10.0f;
    static constexpr float GARAGE_SPEED = 8.0f;
    static constexpr float ARRIVE_DISTANCE = 0.1f;

    static inline CharacterControl* itself = nullptr;

    std::vector<platform::GameObject*> trucks_skins;
    bool isInputEnabled = true;
    int state = STATE_START;
    platform::Animator* boat_swimming_animator = nullptr;
    platform::Transform* look_transform = nullptr;
    platform::Transform* arrow_transform = nullptr;
    platform::Transform* target_transform = nullptr;
    platform::ParticleSystem* crops_destruction_particle = nullptr;
    platform::Rigidbody* body = nullptr;
    int teselation_mask = 0;
    CropField* current_crops_target = nullptr;
    platform::ParticleSystem* waterRipple = nullptr;
    platform::Quat char_rotation;
    platform::AudioSource* sound = nullptr;
    bool on_water = false;
    platform::Transform* transit_target = nullptr;
    bool transit_moving_out = false;
    std::string truck_idle_sound;
    std::string truck_drive_sound;
    std::string truck_stop_sound;
    bool first_move = false;
    // A "Garage_Entry" contact waiting for the next physics step.
    bool garage_entry_pending = false;

    // The live truck, set up now if the scene has one that has not woken yet:
    // the camera and the game manager's arrival need it whatever the order
    // of objects in the scene.
    static CharacterControl* Live();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update(float dt) override;
    void FixedUpdate(float dt) override;
    void OnTriggerEnter(platform::Component* other_collider) override;

    int DrivingState() const override { return state; }
    void SetTransit(platform::Transform* point, bool moving_out);
    // Creation step; runs once, from Awake or from Live().
    void SetUp();

    void MoveToGarageTransition(bool move_in, float step);
    void WaterCheck();
    void FarmLandCheck();

private:
    void Drive(float step);
    void Transit(float step);
    void EnterGarage();
    void SetCameraState(int camera_state);
    std::vector<platform::RaycastHit> hits;   // reused by the ground checks
    bool set_up = false;
    int truck_layer = 0;
};

}  // namespace world
