/*
 * Swaps an intact model for a broken one on contact with a sliding object, and back again on undo.
 * Both physics callbacks lead to Touch, which filters by tag and calls Break. Start must have
 * recorded the rest poses of the pieces before Restore is used; Restore records where they lie
 * now, and Update then moves them from there to the rest poses.
 */
#include "board/ObstacleObject.h"

#include "board/BoardHost.h"
#include "board/TruckPlatform.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace board {

using platform::Quat;
using platform::Vec3;

void ObstacleObject::Start() {
    if (!broken_object) return;
    broken_object->SetActive(false);
    broken_parts_rigid_bodies.clear();
    broken_object->GetComponentsInChildren(broken_parts_rigid_bodies, true);
    broken_parts_start_positions.clear();
    broken_parts_start_rotations.clear();
    for (platform::Rigidbody* body : broken_parts_rigid_bodies) {
        broken_parts_start_positions.push_back(body->transform()->Position());
        broken_parts_start_rotations.push_back(body->transform()->Rotation());
    }
}

void ObstacleObject::OnCollisionEnter(const platform::Collision& collision) { Touch(collision.other); }

void ObstacleObject::OnTriggerEnter(platform::Component* other_collider) {
    if (other_collider) Touch(other_collider->game_object);
}

// Returns early while broken is set, which lasts until a restore has finished, so contacts during
// the way back are ignored.
void ObstacleObject::Touch(platform::GameObject* other) {
    if (broken || !other) return;
    // The tag may sit on the sliding object's root above the touching collider.
    bool slide = false;
    for (const platform::Transform* t = &other->transform; t && !slide; t = t->Parent())
        slide = t->game_object->CompareTag(SLIDE_OBJECT_TAG);
    if (!slide) return;
    Break();
}

void ObstacleObject::Break() {
    if (broken) return;
    if (BoardHost* host = BoardHost::current) {
        host->ObstacleBroken();
        host->PlayClip(break_sound);
    }
    if (!broken_object) return;
    if (TruckPlatform::itself) TruckPlatform::itself->AddObstacleToUndoList(this);
    if (default_object) default_object->SetActive(false);
    broken_object->SetActive(true);
    broken = true;
}

void ObstacleObject::SetPartsPhysics(bool simulated) {
    for (platform::Rigidbody* body : broken_parts_rigid_bodies) {
        if (!body) continue;
        // Kinematic bodies are not pushed by the simulation, so it does not work against the poses
        // Update sets; with colliders off, the pieces also hit nothing on their way.
        body->is_kinematic = !simulated;
        if (auto* c = body->game_object->GetComponent<platform::Collider>()) c->SetEnabled(simulated);
    }
}

// Does nothing without recorded pieces. The end poses are refilled on each call, since the pieces
// come to lie differently after each break.
void ObstacleObject::Restore() {
    if (broken_parts_rigid_bodies.empty()) return;
    broken_parts_end_positions.clear();
    broken_parts_end_rotations.clear();
    for (platform::Rigidbody* body : broken_parts_rigid_bodies) {
        broken_parts_end_positions.push_back(body->transform()->Position());
        broken_parts_end_rotations.push_back(body->transform()->Rotation());
    }
    SetPartsPhysics(false);
    timer = 0.0f;
    restoring = true;
}

void ObstacleObject::Update(float dt) {
    if (!restoring) return;
    float t = platform::Mathf::Clamp01(timer);
    for (size_t i = 0; i < broken_parts_rigid_bodies.size(); ++i) {
        platform::Rigidbody* body = broken_parts_rigid_bodies[i];
        if (!body) continue;
        Vec3 end = broken_parts_end_positions[i], start = broken_parts_start_positions[i];
        body->transform()->SetPosition(end + (start - end) * t);
        body->transform()->SetRotation(Quat::Lerp(broken_parts_end_rotations[i], broken_parts_start_rotations[i], t).Normalized());
        // Clears leftover speed, so that the pieces do not carry it into the next break.
        body->SetVelocity(Vec3::Zero());
        body->SetAngularVelocity(Vec3::Zero());
    }
    // At speed 2 the timer reaches 1 after half a second. With dt 0.125 it grows by 0.25, so the
    // fourth call draws t = 0.75 and then finishes in the same call.
    timer += RESTORE_SPEED * dt;
    if (timer >= 1.0f) {
        // The last frame lands exactly on the rest poses.
        for (size_t i = 0; i < broken_parts_rigid_bodies.size(); ++i)
            if (platform::Rigidbody* body = broken_parts_rigid_bodies[i]) {
                body->transform()->SetPosition(broken_parts_start_positions[i]);
                body->transform()->SetRotation(broken_parts_start_rotations[i]);
            }
        if (broken_object) broken_object->SetActive(false);
        if (default_object) default_object->SetActive(true);
        // Physics returns only after the broken model is hidden, ready for the next break.
        SetPartsPhysics(true);
        broken = false;
        restoring = false;
    }
}

}  // namespace board
