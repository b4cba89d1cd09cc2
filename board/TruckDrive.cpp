#include "board/TruckDrive.h"

#include <algorithm>

#include "board/TruckBody.h"
#include "platform/content/Animator.h"
#include "platform/core/GameObject.h"

namespace board {

void TruckDrive::Start() {
    for (platform::Transform* t : moving) rest.push_back(t ? t->local_position : platform::Vec3{});
    Apply();
}

float TruckDrive::Shift(const std::string& state, float state_time) const {
    if (state == "truck_in") {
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

void TruckDrive::Update(float) { Apply(); }

void TruckDrive::Apply() {
    bool driving = animator && animator->Enabled() && animator->HasController();
    float s = driving ? Shift(animator->CurrentStateName(), animator->StateTime()) : 0.0f;
    platform::Vec2 dir = body ? body->drive_direction : platform::Vec2{0, 1};
    for (size_t i = 0; i < moving.size() && i < rest.size(); ++i) {
        platform::Transform* t = moving[i];
        if (!t) continue;
        platform::Transform* parent = t->Parent();
        platform::Vec3 world{dir.x * s, 0, dir.y * s};
        t->local_position = rest[i] + (parent ? parent->InverseTransformDirection(world) : world);
    }
}

}  // namespace board
