/*
 * Swaps a walking person between its upright figure and a rag-doll instance. OnBumped only sets
 * rag_doll_pending; the next FixedUpdate or Update carries the switch out through ApplyPending,
 * and OnGetUp reverses it when the base class ends the standing time. While the rag doll is out,
 * the walker's body is kinematic and its collider is off. The rag doll belongs to this component,
 * which destroys it on getting up or when it is destroyed itself.
 */
#include "world/Pedestrian.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "world/RagDollPos.h"

namespace world {

platform::MeshRenderer* Pedestrian::SkinnedMesh(const platform::GameObject* figure) {
    return figure ? figure->GetComponentInChildren<platform::MeshRenderer>(true) : nullptr;
}

void Pedestrian::ChooseLook() {
    if (skins_materials.empty()) return;   // no variants: the figure keeps its authored colour
    // Remembered so that the rag doll can later wear the same colour.
    current_skin = skins_materials[platform::Random::Range(0, static_cast<int>(skins_materials.size()))];
    if (platform::MeshRenderer* mesh = SkinnedMesh(walk_object)) mesh->color = current_skin;
}

void Pedestrian::Awake() {
    // A copy of a knocked-over walker starts upright, with no rag doll of its own.
    rag_doll = nullptr;
    rag_doll_pending = false;
}

void Pedestrian::FixedUpdate(float dt) {
    // Comes before the base step, so the rag doll is out before standing time is counted.
    ApplyPending();
    PathWalker::FixedUpdate(dt);
}

void Pedestrian::Update(float) { ApplyPending(); }

void Pedestrian::OnDestroy() {
    // The rag doll is created without a parent, so it would otherwise outlast its walker.
    if (rag_doll) platform::Engine::Destroy(rag_doll);
    rag_doll = nullptr;
}

void Pedestrian::OnBumped() { rag_doll_pending = true; }

void Pedestrian::OnGetUp() {
    // Drops a bump that was not applied yet; left set, it would knock the walker over right after
    // it got up.
    rag_doll_pending = false;
    EnableRagDoll(false);
}

void Pedestrian::ApplyPending() {
    if (!rag_doll_pending) return;
    rag_doll_pending = false;
    EnableRagDoll(true);
}

void Pedestrian::EnableRagDoll(bool on) {
    auto* collider = game_object->GetComponent<platform::Collider>();
    if (body) body->is_kinematic = on;
    if (collider) collider->SetEnabled(!on);
    if (walk_object) walk_object->SetActive(!on);
    if (on) {
        // A repeated request must not create a second rag doll, as the first would lose its owner.
        if (rag_doll || rag_doll_object.Empty()) return;
        platform::Vec3 p = BodyPosition();
        platform::Quat r = body ? body->Rotation() : transform()->Rotation();
        rag_doll = platform::Engine::Instantiate(rag_doll_object.path, p, r);
        if (platform::MeshRenderer* mesh = SkinnedMesh(rag_doll)) mesh->color = current_skin;
        return;
    }
    if (!rag_doll) return;
    auto* pos = rag_doll->GetComponent<RagDollPos>();
    if (pos && pos->human_transform) {
        // Where the figure lay, at the walker's own height: the lying body is
        // lower than the walker's pivot, which would leave it floating.
        platform::Vec3 lay = pos->human_transform->Position();
        platform::Vec3 p = BodyPosition();
        transform()->SetPosition({lay.x, p.y, lay.z});
        // The body is no longer kinematic here, so speed left from before the fall is cleared at
        // the new place.
        if (body) body->SetVelocity(platform::Vec3{});
    }
    platform::Engine::Destroy(rag_doll);
    rag_doll = nullptr;
}

}  // namespace world
