#include "world/DogPose.h"

#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace world {

using platform::Vec3;

namespace {

enum Role { BODY, HEAD, EAR, TAIL, BACK_LEG, FRONT_LEG, ROLE_COUNT };

struct Offset {
    Vec3 position;
    float pitch = 0;     // degrees about the part's x axis, nose down positive
    float stretch = 0;   // added to the authored height scale
};

// Per pose and part: where the part moves from its authored placement.
const Offset kPoses[DogPose::POSE_COUNT][ROLE_COUNT] = {
    // Sitting: the back end down on short haunches, the front up, the tail on the ground.
    {{{0, -0.14f, -0.08f}, -22}, {{0, 0.04f, -0.12f}, 0}, {{0, 0.04f, -0.12f}, 0, -0.2f}, {{0, -0.6f, -0.1f}, 35},
     {{0, -0.12f, 0.12f}, 0, -0.5f}, {}},
    // Alert: standing tall, head and ears up, tail straight up.
    {{{0, 0.04f, 0}, 0}, {{0, 0.14f, 0.04f}, 0}, {{0, 0.2f, 0.04f}, 0, 0.4f}, {{0, 0.2f, 0.1f}, -55}, {}, {}},
    // Barking: as alert; the hop and the head's toss are added on top.
    {{{0, 0.04f, 0}, 0}, {{0, 0.14f, 0.04f}, 0}, {{0, 0.2f, 0.04f}, 0, 0.4f}, {{0, 0.25f, 0.1f}, -65}, {}, {}},
};

int RoleOf(const std::string& name) {
    if (name == "Body") return BODY;
    if (name == "Head" || name == "Snout" || name == "Nose") return HEAD;
    if (name == "EarL" || name == "EarR") return EAR;
    if (name == "Tail") return TAIL;
    if (name == "Leg_2" || name == "Leg_3") return BACK_LEG;
    if (name.rfind("Leg_", 0) == 0) return FRONT_LEG;
    return -1;
}

}  // namespace

void DogPose::Start() {
    for (platform::Transform* child : transform()->Children()) {
        int role = RoleOf(child->game_object->name);
        if (role < 0) continue;
        parts.push_back({child, child->local_position, child->local_rotation, child->local_scale, role});
    }
    for (int p = 0; p < POSE_COUNT; ++p) weights[p] = p == pose ? 1.0f : 0.0f;
    Apply();
}

void DogPose::Update(float dt) {
    for (int p = 0; p < POSE_COUNT; ++p) {
        float goal = p == pose ? 1.0f : 0.0f;
        float step = EASE_RATE * dt;
        weights[p] = weights[p] < goal ? std::min(goal, weights[p] + step) : std::max(goal, weights[p] - step);
    }
    bark_time = pose == BARK ? bark_time + dt : 0.0f;
    Apply();
}

void DogPose::Apply() {
    // Each bark: a hop off the ground and the head thrown up, back down in between.
    float bark = std::fabs(std::sin(bark_time * BARK_RATE * 3.14159265f));
    float hop = weights[BARK] * bark * HOP_HEIGHT;
    for (Part& part : parts) {
        Offset sum;
        for (int p = 0; p < POSE_COUNT; ++p) {
            const Offset& o = kPoses[p][part.role];
            sum.position = sum.position + o.position * weights[p];
            sum.pitch += o.pitch * weights[p];
            sum.stretch += o.stretch * weights[p];
        }
        sum.position.y += hop;
        if (part.role == HEAD) {
            sum.position.y += hop * 0.6f;
            sum.pitch -= weights[BARK] * bark * 20.0f;
        }
        part.transform->local_position = part.position + sum.position;
        part.transform->local_rotation = part.rotation * platform::Quat::Euler(sum.pitch, 0, 0);
        part.transform->local_scale = {part.scale.x, part.scale.y * (1.0f + sum.stretch), part.scale.z};
    }
}

}  // namespace world
