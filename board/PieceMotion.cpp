/*
 * Animates the model by computing its whole offset anew each frame from an idle clock and the
 * animator's current state. Update adds that offset to the rest position recorded by Start, so
 * errors do not build up and the model returns to rest by itself. Start therefore has to run
 * before the first Update.
 */
#include "board/PieceMotion.h"

#include <algorithm>
#include <cmath>

#include "platform/content/Animator.h"
#include "platform/core/GameObject.h"

namespace board {

using platform::Vec3;

namespace {
Vec3 SwipeDirection(const std::string& state) {
    if (state == "right") return {1, 0, 0};
    if (state == "left") return {-1, 0, 0};
    if (state == "up") return {0, 0, 1};
    if (state == "down") return {0, 0, -1};
    return {};
}
}  // namespace

void PieceMotion::Start() {
    if (model) rest_position = model->local_position;
    // A null eye still gets an entry, which keeps both lists on the same index.
    for (platform::Transform* eye : eyes) eye_scales.push_back(eye ? eye->local_scale : Vec3::One());
    // Pieces side by side should not bob in step.
    Vec3 p = transform()->Position();
    idle_time = std::fmod(std::fabs(p.x * 0.37f + p.z * 0.61f), bob_period);
}

Vec3 PieceMotion::Offset(float t, const std::string& state, float state_time) const {
    const float tau = 2.0f * platform::PI;
    // The sine term lies between 0 and 2, so the bob stays between rest height and bob_height
    // above it.
    Vec3 offset{0, bob_height * 0.5f * (1.0f + std::sin(tau * t / bob_period)), 0};
    float s = std::clamp(state_time / reaction_time, 0.0f, 1.0f);
    if (state == "jump") {
        offset.y += hop_height * std::sin(platform::PI * s);
    } else if (Vec3 d = SwipeDirection(state); d.SqrLength() > 0) {
        // Out fast, back with a little overshoot.
        float k = std::sin(platform::PI * s) * (1.0f - s);
        offset = offset + d * (push_distance * k * 2.0f);
        offset.y -= 0.08f * std::sin(platform::PI * s);
    }
    return offset;
}

float PieceMotion::EyeScale(float t) const {
    float in_cycle = std::fmod(t, blink_period);
    return in_cycle < blink_time ? 0.15f : 1.0f;
}

void PieceMotion::Update(float dt) {
    idle_time += dt;
    if (model) {
        std::string state = animator ? animator->CurrentStateName() : std::string();
        float state_time = animator ? animator->StateTime() : 0.0f;
        Vec3 world = Offset(idle_time, state, state_time);
        // The model's parent may be turned (animals face their way).
        platform::Transform* parent = model->Parent();
        Vec3 local = parent ? parent->InverseTransformDirection(world) : world;
        model->local_position = rest_position + local;
    }
    float eye = EyeScale(idle_time);
    for (size_t i = 0; i < eyes.size(); ++i)
        if (eyes[i]) eyes[i]->local_scale = {eye_scales[i].x, eye_scales[i].y * eye, eye_scales[i].z};
}

}  // namespace board
