// A person walking a path. A bump by the truck knocks it over: the walking
// figure is hidden and a rag-doll copy lies where it stood until the
// standing time is over; then it gets up where the rag doll lay and walks on.
// The switch to and from the rag doll changes bodies and colliders, so a
// bump only asks for it and it happens after the physics step.
#pragma once

#include <vector>

#include "platform/core/ContentRef.h"
#include "platform/core/Math.h"
#include "world/PathWalker.h"

namespace platform {
class MeshRenderer;
}

namespace world {

class Pedestrian : public PathWalker {
public:
    static constexpr float SPEED = 50.0f;

    platform::GameObject* walk_object = nullptr;
    platform::TemplateRef rag_doll_object;
    platform::GameObject* rag_doll = nullptr;
    std::vector<platform::Color> skins_materials;
    platform::Color current_skin{1, 1, 1, 1};

    Pedestrian() : PathWalker(SPEED) {}

    void Awake() override;
    void FixedUpdate(float dt) override;
    void Update(float dt) override;
    void OnDestroy() override;

    void EnableRagDoll(bool on);
    bool RagDollPending() const { return rag_doll_pending; }

    // The mesh that wears the skin: the first renderer in the figure.
    static platform::MeshRenderer* SkinnedMesh(const platform::GameObject* figure);

protected:
    void ChooseLook() override;
    void OnBumped() override;
    void OnGetUp() override;

private:
    void ApplyPending();
    bool rag_doll_pending = false;
};

}  // namespace world
