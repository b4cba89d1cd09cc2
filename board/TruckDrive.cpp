/*
 * Offsets the truck along its driving direction according to the animator's current state and the
 * time spent in it. Each Update recomputes the position from rest instead of adding to the last
 * one, so errors don't build up.
 */
#include "board/TruckDrive.h"

#include <algorithm>

#include "board/TruckBody.h"
#include "platform/content/Animator.h"
#include "platform/core/GameObject.h"

namespace board {

// Where it stands in play; it leaves that place from its first frame on.
void TruckDrive::Start() { rest = transform()->local_position; }

float TruckDrive::Shift(const std::string& state, float state_time) const {
    if (state == "truck_in") {
        // k falls from 1 to 0, so halfway through in_time a distance of 40 leaves -10.
        float k = 1.0f - std::clamp(state_time / in_time, 0.0f, 1.0f);
        return -distance * k * k;   // slows down to a stop
    }
    if (state == "truck_out") {
        float k = std::clamp(state_time / out_time, 0.0f, 1.0f);
        return distance * k * k;    // pulls away
    }
    if (state == "truck_empty") return distance;
    return 0.0f;
}

void TruckDrive::Update(float) {
    bool driving = animator && animator->Enabled() && animator->HasController();
    float s = driving ? Shift(animator->CurrentStateName(), animator->StateTime()) : 0.0f;
    platform::Vec2 dir = body ? body->drive_direction : platform::Vec2{0, 1};
    platform::Transform* t = transform();
    platform::Transform* parent = t->Parent();
    platform::Vec3 world{dir.x * s, 0, dir.y * s};
    // The shift is a world direction, so it is turned into the parent's space before joining
    // local_position.
    t->local_position = rest + (parent ? parent->InverseTransformDirection(world) : world);
}

}  // namespace board
