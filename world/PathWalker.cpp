/*
 * Drives a physics body between two points by setting its velocity in FixedUpdate. Start lays out
 * both ends from the placed position, and Drive heads for final_point and swaps the ends when it
 * comes near. A bump from the player clears move, and the countdown in FixedUpdate sets it again.
 * Derived walkers add their own behaviour through ChooseLook, OnBumped and OnGetUp.
 */
#include "world/PathWalker.h"

#include <cmath>
#include <utility>

#include "levelflow/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "world/GroundYaw.h"

namespace world {

using platform::Vec3;

void PathWalker::Start() {
    body = game_object->GetComponent<platform::Rigidbody>();
    start_point = transform()->Position();
    final_point = start_point + transform()->Right() * travel_lenght;
    if (!stay && PathTooShort())
        platform::Log::Info(game_object->Path() + ": path of " + std::to_string(travel_lenght) + " is too short to shuttle; it stands");
    ChooseLook();
}

// The sign is ignored because a negative length runs the path the other way. A length of 6 is
// still too short, 6.1 is not.
bool PathWalker::PathTooShort() const { return std::fabs(travel_lenght) <= 2.0f * TURN_DISTANCE; }

Vec3 PathWalker::BodyPosition() const { return body ? body->Position() : transform()->Position(); }

void PathWalker::FixedUpdate(float dt) {
    if (!move) {
        // A parked walker counts its standing time too, or a parked pedestrian
        // knocked over would lie there for good; it still never drives.
        stop_timer -= dt;
        if (stop_timer < 0.0f) {
            // Called while move is still false, so a derived walker can restore its body before
            // Drive uses it again.
            OnGetUp();
            move = true;
        }
        return;
    }
    if (!stay) Drive(dt);
}

void PathWalker::Drive(float step) {
    if (!body || PathTooShort()) return;
    Vec3 p = body->Position();
    float dx = final_point.x - p.x;
    float dz = final_point.z - p.z;
    // Pushed right onto the end of its path: no direction to take until it turns.
    if (std::fabs(dx) + std::fabs(dz) > 1e-5f) {
        float yaw = GroundYaw(dx, dz) - 90.0f;
        look_angle = {0.0f, yaw, 0.0f};
        movement_angle = Vec3{dx, 0.0f, dz}.Normalized();
        // speed is scaled by the step: 50 with a step of 0.02 gives a velocity of 1.
        body->SetVelocity(movement_angle * (speed * step));
        transform()->SetRotation(platform::Quat::Euler(look_angle));
    }
    if (Vec3::Distance(p, final_point) < TURN_DISTANCE) std::swap(start_point, final_point);
}

void PathWalker::OnCollisionEnter(const platform::Collision& collision) {
    // A bump while it already stands is ignored, so the 10 seconds do not start over and the sound
    // does not repeat.
    if (!move || !collision.other || !collision.other->CompareTag("Player")) return;
    if (auto* gm = levelflow::GameManager::itself) gm->PlaySoundEffect(break_sound);
    move = false;
    stop_timer = STOP_TIME;
    OnBumped();
}

}  // namespace world
