/*
 * Gives a client its greeting and colour once, and finds in Start the two transforms that Update
 * needs to turn it.
 */
#include "world/MissionTarget.h"

#include "platform/content/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshRenderer.h"
#include "world/CharacterControl.h"

namespace world {

void MissionTarget::Start() {
    if (char_animator) char_animator->SetTrigger("wave");
    if (mesh_renderer && !materials.empty())
        mesh_renderer->color = materials[platform::Random::Range(0, static_cast<int>(materials.size()))];
    // With no live truck at this moment neither transform is set here, and Update returns early
    // while either is null.
    if (CharacterControl* truck = CharacterControl::Live()) {
        char_transform = char_animator ? char_animator->transform() : transform();
        player_transform = truck->transform();
    }
}

void MissionTarget::Update(float) {
    if (!char_transform || !player_transform) return;
    platform::Vec3 d = player_transform->Position() - char_transform->Position();
    // Almost on the same spot there is no direction to normalise, so the last facing stays.
    if (d.Length() <= 0.0001f) return;
    char_transform->LookAt(char_transform->Position() + d.Normalized());
}

}  // namespace world
