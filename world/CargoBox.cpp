/*
 * Carries a cargo box through a cycle of free, stacked and dropped. A bump from an object tagged
 * Player only queues a free box with CargoManager, which later calls AddToStack; RemoveFromStack
 * starts the drop timer, and Update turns the box free again when it runs out. The beam is drawn
 * when the box becomes free and destroyed on stacking or destruction. The state field decides
 * which of these steps apply, so it has to change together with the beam, joint and body settings.
 */
#include "world/CargoBox.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "world/CargoManager.h"
#include "world/MissionManager.h"

namespace world {

using platform::Vec3;

void CargoBox::Start() {
    auto* renderer = game_object->GetComponent<platform::MeshRenderer>();
    if (renderer && !meshes.empty()) renderer->shape = meshes[platform::Random::Range(0, static_cast<int>(meshes.size()))];
    collider = game_object->GetComponent<platform::BoxCollider>();
    if (!collider) {
        collider = game_object->AddComponent<platform::BoxCollider>();
        if (renderer) collider->size = renderer->size;
    }
    body = game_object->GetComponent<platform::Rigidbody>();
    if (state == STATE_FREE) DrawLine();
}

void CargoBox::Update(float dt) {
    if (state == STATE_DROPED) {
        drop_timer -= dt;
        // Strictly below zero: with frames of 0.5 s the timer goes 2.0, 1.5, 1.0, 0.5, 0.0 and the
        // box turns free on the fifth frame.
        if (drop_timer < 0.0f) {
            state = STATE_FREE;
            DrawLine();
        }
    }
    UpdateLine();
}

void CargoBox::OnDestroy() {
    DestroyLine();
    // The cargo stack and its queue hold plain pointers, so a destroyed box must be taken out of
    // both.
    if (CargoManager::itself) CargoManager::itself->Forget(this);
    if (MissionManager::itself) MissionManager::itself->Forget(this);
}

void CargoBox::OnCollisionEnter(const platform::Collision& collision) {
    if (state != STATE_FREE || !collision.other || !collision.other->CompareTag("Player")) return;
    // The stack changes bodies, joints and colliders: that waits until the step is over.
    if (CargoManager::itself) CargoManager::itself->QueuePickUp(this);
}

float CargoBox::RenderedHeight() const {
    auto* renderer = game_object->GetComponent<platform::MeshRenderer>();
    // Without a renderer the collider's height serves, and without both 1. A mesh height of 2 at
    // scale 0.5 gives 1.
    float h = renderer ? renderer->size.y : (collider ? collider->size.y : 1.0f);
    return h * transform()->LossyScale().y;
}

void CargoBox::DrawLine() {
    DestroyLine();
    Vec3 p = body ? body->Position() : transform()->Position();
    line = platform::Engine::CreateObject(game_object->name + "_Beam");
    line->transform.SetPosition(p - transform()->Up() * 0.5f);
    lr = line->AddComponent<platform::LineRenderer>();
    lr->color = linematerial;
    lr->width = BEAM_WIDTH;
    UpdateLine();
}

void CargoBox::UpdateLine() {
    if (!lr) return;
    // The beam rises along world up, so it stays vertical when the box tilts.
    Vec3 p = body ? body->Position() : transform()->Position();
    lr->SetPositions({p, p + Vec3::Up() * BEAM_HEIGHT});
}

void CargoBox::DestroyLine() {
    if (line) platform::Engine::Destroy(line);
    line = nullptr;
    lr = nullptr;
}

// For the first box parent_box is the spot on the bed; for later ones it is the box below, whose
// body the joint connects to. The light mass and high drag last until RemoveFromStack.
void CargoBox::AddToStack(platform::Transform* container, platform::Transform* parent_box, bool first) {
    DestroyLine();
    if (collider) collider->SetEnabled(false);
    if (body) {
        body->mass = 0.3f;
        body->drag = 3.0f;
        body->angular_drag = 3.0f;
    }
    if (first) {
        if (body) body->is_kinematic = true;
        if (parent_box) transform()->SetPosition(parent_box->Position());
    }
    transform()->SetParent(container, true);
    if (parent_box) transform()->SetRotation(parent_box->Rotation());
    if (!first && parent_box) {
        auto* below = parent_box->game_object->GetComponent<CargoBox>();
        float below_height = below ? below->RenderedHeight() : 1.0f;
        // Half the drawn height of the box below plus the gap, along its own up axis: height 1.2
        // gives 0.05 + 0.6 = 0.65.
        transform()->SetPosition(parent_box->Position() + parent_box->Up() * (STACK_GAP + 0.5f * below_height));
        if (joint) platform::Engine::Destroy(joint);
        joint = game_object->AddComponent<platform::CharacterJoint>();
        joint->connected_body = parent_box->game_object->GetComponent<platform::Rigidbody>();
        joint->anchor = Vec3{};
        joint->low_twist_limit = {-0.5f, 0.0f, 0.0f};
        joint->high_twist_limit = {0.5f, 0.0f, 0.0f};
        joint->swing1_limit = {0.5f, 0.0f, 0.0f};
        joint->swing2_limit = {0.5f, 0.0f, 0.0f};
        joint->twist_limit_spring = {0.0f, 0.0f};
        joint->connected_mass_scale = 0.8f;
        if (body) body->is_kinematic = false;
    }
    // Off and on again, so the physics world takes the new joint and settings together.
    game_object->SetActive(false);
    game_object->SetActive(true);
    state = STATE_EQUIPED;
}

void CargoBox::RemoveFromStack() {
    if (collider) collider->SetEnabled(true);
    if (body) {
        body->drag = 0.0f;
        body->angular_drag = 0.05f;
        body->mass = 10.0f;
        body->is_kinematic = false;
    }
    transform()->SetParent(nullptr, true);
    if (joint) platform::Engine::Destroy(joint);
    joint = nullptr;
    // Comes after the body is dynamic again and keeps a fifth of its speed, so 10 becomes 2.
    if (body) body->SetVelocity(body->Velocity() * 0.2f);
    drop_timer = DROP_TIME;
    state = STATE_DROPED;
}

}  // namespace world
