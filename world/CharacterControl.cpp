/*
 * Runs the player's truck as a state machine: FixedUpdate hands each physics step to manual
 * driving, an entrance drive or a garage drive, according to state. Manual driving sets the body's
 * velocity, while the automatic drives make the body kinematic and move the transform directly,
 * giving the body back on arrival. The camera follows the same split, idle during automatic drives
 * and following otherwise. Update works per frame on the joystick, the guide arrow and the ground
 * effects, and changes no driving state. A garage contact just leaves a flag that the next
 * FixedUpdate consumes.
 */
#include "world/CharacterControl.h"

#include <cmath>

#include "analytics/AnalyticsWrapper.h"
#include "levelflow/GameManager.h"
#include "levelflow/MapType.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/TouchJoystick.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "services/SavedData.h"
#include "world/CameraDamp.h"
#include "world/CropField.h"
#include "world/GarageLink.h"

namespace world {

using levelflow::GameManager;
using levelflow::MAP_TYPE;
using platform::Quat;
using platform::Vec3;

namespace {

// Measured along the truck's up axis, the water ray runs from 2.0 above its origin down to 2.0 -
// 1.3 = 0.7 above it, so just surfaces in that band count.
constexpr float WATER_RAY_START = 2.0f;
constexpr float WATER_RAY_LENGTH = 1.3f;
constexpr float CROP_RAY_AHEAD = 2.0f;
constexpr float CROP_RAY_LENGTH = 5.0f;

// Gives -1 when there is no game manager, so callers need no null check of their own.
int CurrentMap() { return GameManager::itself ? GameManager::itself->current_map : -1; }

const char* GarageArea(int map) {
    switch (map) {
        case MAP_TYPE::SUBURBS: return "suburbs";
        case MAP_TYPE::FARM: return "farm";
        case MAP_TYPE::OCEAN: return "beach";
        case MAP_TYPE::TOWN: return "downtown";
        default: return "";
    }
}

}  // namespace

// SetUp assigns itself first, so the return value is valid right after the search; it stays null
// when no truck is found.
CharacterControl* CharacterControl::Live() {
    if (!itself)
        if (auto* found = platform::Engine::FindObjectOfType<CharacterControl>()) found->SetUp();
    return itself;
}

// The two static pointers are refreshed on each call, but the lookups run once. Without the set_up
// guard, Awake after an earlier Live() would switch input back on even if it had been disabled in
// between.
void CharacterControl::SetUp() {
    itself = this;
    DrivingTruck::itself = this;
    if (set_up) return;
    set_up = true;
    body = game_object->GetComponent<platform::Rigidbody>();
    sound = game_object->GetComponent<platform::AudioSource>();
    truck_layer = game_object->layer;
    isInputEnabled = true;
}

void CharacterControl::Awake() { SetUp(); }

void CharacterControl::OnEnable() {
    itself = this;
    DrivingTruck::itself = this;
    platform::TouchJoystick::Screen().enabled = true;
}

void CharacterControl::OnDisable() {
    // Cleared just when it still points here, so a truck that has already taken over keeps its
    // place.
    if (itself == this) itself = nullptr;
    if (DrivingTruck::itself == this) DrivingTruck::itself = nullptr;
    platform::TouchJoystick::Screen().enabled = false;
}

void CharacterControl::Start() {
    GarageLink::SelectTruckByNameFromArray(Pebblin::SavedData::GetString("current_truck_selected", DEFAULT_TRUCK), trucks_skins);
    GarageLink::Init();
    // SetTransit may have been called through Live() before Start runs; that drive must not be
    // reset to a stop.
    if (state != STATE_TRANSIT) state = STATE_STOP;
    char_rotation = body ? body->Rotation() : transform()->Rotation();
}

// Starts an automatic drive. Moving in ends at the point; moving out takes only the point's
// rotation and keeps rolling forward until other code changes the state.
void CharacterControl::SetTransit(platform::Transform* point, bool moving_out) {
    SetCameraState(CameraDamp::STATE_CAMERA_IDLE);
    if (body) body->is_kinematic = true;
    transit_target = point;
    transit_moving_out = moving_out;
    state = STATE_TRANSIT;
}

void CharacterControl::SetCameraState(int camera_state) {
    if (CameraDamp* camera = CameraDamp::Live()) camera->state = camera_state;
}

// ---------------------------------------------------------------- Frame

void CharacterControl::Update(float) {
    // The stick is offered only while the player steers: not during the
    // automatic drives, in the garage, or under a panel that holds the truck.
    platform::TouchJoystick::Screen().enabled = isInputEnabled && (state == STATE_RUN || state == STATE_STOP);
    if (look_transform && target_transform) {
        Vec3 from = look_transform->Position();
        Vec3 to = target_transform->Position();
        // Skips the turn when the two points are closer than 0.0001 (1e-8 squared), where there is
        // no usable direction.
        if ((to - from).SqrLength() > 1e-8f) look_transform->LookAt(to);
        // The arrow takes the yaw alone, so a goal above or below the truck does not tilt it.
        if (arrow_transform) arrow_transform->SetEulerAngles({0, look_transform->EulerAngles().y, 0});
    }
    switch (CurrentMap()) {
        case MAP_TYPE::OCEAN: WaterCheck(); break;
        case MAP_TYPE::FARM: FarmLandCheck(); break;
        case MAP_TYPE::MAIN_MAP:
            FarmLandCheck();
            WaterCheck();
            break;
        default: break;
    }
}

void CharacterControl::WaterCheck() {
    platform::Transform* t = transform();
    Vec3 up = t->Up();
    // The inverted mask leaves out the truck's own layer, otherwise the ray could hit the truck
    // itself.
    platform::Physics::RaycastAll({t->Position() + up * WATER_RAY_START, -up}, WATER_RAY_LENGTH, ~(1 << truck_layer), true, hits);
    if (!hits.empty()) {
        const platform::RaycastHit& hit = hits.front();
        // When the first hit is something other than water, the ripples and on_water stay as they
        // were; leaving the water is registered when the ray hits nothing.
        if (!hit.game_object || !hit.game_object->CompareTag("Water")) return;
        if (waterRipple) {
            // The ripples turn with the truck's heading.
            Vec3 f = t->Forward();
            waterRipple->transform()->SetEulerAngles({0, std::atan2(f.x, f.z) * platform::RAD2DEG, 0});
        }
        // From here on runs once per entry, so the swimming animation gets a single "in" trigger
        // rather than one per frame.
        if (on_water) return;
        if (waterRipple && !waterRipple->IsEmitting()) waterRipple->Play();
        on_water = true;
        if (boat_swimming_animator) boat_swimming_animator->SetTrigger("in");
        return;
    }
    if (waterRipple && waterRipple->IsEmitting()) waterRipple->Stop();
    if (on_water) {
        on_water = false;
        if (boat_swimming_animator) boat_swimming_animator->SetTrigger("out");
    }
}

void CharacterControl::FarmLandCheck() {
    platform::Transform* t = transform();
    // The ray starts 2 units ahead of the truck and goes up, so crops are found just before the
    // truck reaches them.
    platform::Physics::RaycastAll({t->Position() + t->Forward() * CROP_RAY_AHEAD, t->Up()}, CROP_RAY_LENGTH, teselation_mask, true, hits);
    if (hits.empty()) {
        current_crops_target = nullptr;
        if (crops_destruction_particle && crops_destruction_particle->IsEmitting()) crops_destruction_particle->Stop();
        return;
    }
    const platform::RaycastHit& hit = hits.front();
    if (crops_destruction_particle) {
        // Particles need a driving truck, but the flattening below also happens while it stands
        // still.
        if (state == STATE_RUN) {
            if (!crops_destruction_particle->IsEmitting()) crops_destruction_particle->Play();
        } else if (crops_destruction_particle->IsEmitting()) {
            crops_destruction_particle->Stop();
        }
    }
    CropField* field = hit.game_object ? hit.game_object->GetComponentInParent<CropField>() : nullptr;
    if (field != current_crops_target) current_crops_target = field;
    // A collider on the crop layers without a field has nothing to flatten.
    if (field) field->DrawTexture(hit.texture_coord);
}

// ---------------------------------------------------------------- Physics step

// `step` is the physics step's length: every speed below is per second of
// simulated time, whatever the frame rate.
void CharacterControl::FixedUpdate(float step) {
    // Handled before the input check and the switch: the contact is used up even while input is
    // disabled, and an accepted entry starts moving in this same step.
    if (garage_entry_pending) {
        garage_entry_pending = false;
        EnterGarage();
    }
    // Disabled input also pauses the automatic drives, since they run from the switch below.
    if (!isInputEnabled) return;
    switch (state) {
        case STATE_RUN:
        case STATE_STOP: Drive(step); break;
        case STATE_TRANSIT: Transit(step); break;
        case STATE_MOVING_IN_GARAGE: MoveToGarageTransition(true, step); break;
        case STATE_MOVING_OUT_GARAGE: MoveToGarageTransition(false, step); break;
        default: break;
    }
}

void CharacterControl::Drive(float step) {
    float h = platform::Input::Horizontal(), v = platform::Input::Vertical();
    // With the stick fully right and a step of 0.02, x is 500 * 1 * 0.02 = 10, and that number is
    // set as the velocity.
    Vec3 planned{SPEED * h * step, 0, SPEED * v * step};
    bool moving = planned.SqrLength() > 0;
    if (state == STATE_RUN) {
        // A released stick gives a zero vector with no direction, so the last heading is kept.
        if (h != 0 || v != 0) char_rotation = Quat::LookRotation(planned);
        // The body's quaternion components read as degrees keep the truck
        // within about a degree of upright: it never pitches or rolls.
        Quat q = body ? body->Rotation() : transform()->Rotation();
        transform()->SetEulerAngles({q.x, char_rotation.EulerAngles().y, q.z});
        if (moving) {
            // The vertical velocity is carried over so that gravity keeps acting on the truck.
            if (body) body->SetVelocity({planned.x, body->Velocity().y, planned.z});
            if (!first_move) {
                AnalyticsWrapper::OnboardDroveTruck();
                first_move = true;
            }
            return;
        }
        state = STATE_STOP;
        if (sound) {
            if (!truck_stop_sound.empty()) sound->PlayOneShot(truck_stop_sound);
            sound->clip = truck_idle_sound;
            sound->Play();
        }
        return;
    }
    if (!moving) return;
    // The first step out of a stop sets velocity and sound; turning begins with the next step, in
    // STATE_RUN.
    if (body) body->SetVelocity({planned.x, body->Velocity().y, planned.z});
    if (sound) {
        sound->clip = truck_drive_sound;
        sound->Play();
    }
    state = STATE_RUN;
}

void CharacterControl::Transit(float step) {
    platform::Transform* t = transform();
    if (!transit_target) {
        // Nothing to drive to: hand the truck back to the player.
        if (body) body->is_kinematic = false;
        GameManager::in_transit = false;
        SetCameraState(CameraDamp::STATE_FOLLOW_CHARACTER);
        state = STATE_STOP;
        return;
    }
    t->SetRotation(Quat::Lerp(t->Rotation(), transit_target->Rotation(), 10.0f * step));
    if (transit_moving_out) {
        t->Translate(t->Forward() * (TRANSIT_SPEED * step));
        return;
    }
    // At a step of 0.02 the truck moves 10 * 0.02 = 0.2 units. MoveTowards does not overshoot, and
    // the last stretch under 0.1 is closed by the snap below.
    t->SetPosition(Vec3::MoveTowards(t->Position(), transit_target->Position(), TRANSIT_SPEED * step));
    if (Vec3::Distance(t->Position(), transit_target->Position()) < ARRIVE_DISTANCE) {
        t->SetPosition(transit_target->Position());
        if (body) body->is_kinematic = false;
        GameManager::in_transit = false;
        SetCameraState(CameraDamp::STATE_FOLLOW_CHARACTER);
        state = STATE_STOP;
    }
}

// Drives toward the garage target and settles what follows on arrival. From 4 units away at a step
// of 0.02, each step covers 0.16, so 25 steps reach the goal and the 26th sees the arrival. A
// missing goal counts as arrived and returns the truck to the player, so it cannot get stuck in a
// kinematic state.
void CharacterControl::MoveToGarageTransition(bool move_in, float step) {
    platform::Transform* t = transform();
    platform::Transform* goal = GarageLink::PlayerTarget();
    if (!goal || Vec3::Distance(t->Position(), goal->Position()) <= ARRIVE_DISTANCE) {
        GarageLink::SetActiveGarage(move_in, 1, false);
        if (move_in && goal) {
            GarageLink::SetDoorClosed(true);
            state = STATE_IN_GARAGE;
            if (!GarageLink::showroom) {
                // Nothing to show in there yet: back out to the map.
                state = STATE_MOVING_OUT_GARAGE;
                GarageLink::SetPlayerTarget(false);
            }
            return;
        }
        if (body) body->is_kinematic = false;
        SetCameraState(CameraDamp::STATE_FOLLOW_CHARACTER);
        if (arrow_transform) arrow_transform->game_object->SetActive(true);
        state = STATE_STOP;
        return;
    }
    if (move_in)
        t->SetRotation(Quat::Lerp(t->Rotation(), goal->Rotation(), 3.0f * step));
    else if (t->Rotation() != goal->Rotation())
        t->SetRotation(goal->Rotation());
    t->SetPosition(Vec3::MoveTowards(t->Position(), goal->Position(), GARAGE_SPEED * step));
}

// ---------------------------------------------------------------- Contacts

// The drive into the garage switches the body to kinematic; that waits for
// the next physics step instead of changing the body while contacts of this
// step are still being delivered.
void CharacterControl::OnTriggerEnter(platform::Component* other_collider) {
    if (!other_collider || !other_collider->game_object || !other_collider->game_object->CompareTag("Garage_Entry")) return;
    garage_entry_pending = true;
}

// Prepares the drive in; the movement itself is done by MoveToGarageTransition. The building check
// comes before any change, so on a map without a garage the truck simply drives on. The arrow
// hidden here is shown again once the truck is back under the player's control.
void CharacterControl::EnterGarage() {
    // Automatic drives and a truck already in the garage ignore the door.
    if (state != STATE_RUN && state != STATE_STOP) return;
    if (!GarageLink::building) {
        platform::Log::Info("Garage: no garage building on this map");
        return;
    }
    if (arrow_transform) arrow_transform->game_object->SetActive(false);
    state = STATE_MOVING_IN_GARAGE;
    if (body) body->is_kinematic = true;
    GarageLink::SetPlayerTarget(true);
    SetCameraState(CameraDamp::STATE_CAMERA_IDLE);
    if (sound) {
        sound->Stop();
        if (!truck_stop_sound.empty()) sound->PlayOneShot(truck_stop_sound);
    }
    AnalyticsWrapper::TrackEnterGarage(GarageArea(CurrentMap()));
}

}  // namespace world
