/*
 * Places the camera rig after the frame's other updates, either at the target plus a fixed offset
 * or on a timed trip between two targets. SetUp measures that offset from the scene, so it has to
 * run before any movement; Live runs it early for callers that come before Awake. Wall checks run
 * on their own timer in every state and set the colour that the overlay then fades toward. The
 * live rig and its wall list are static, so other code can ask about them without holding the rig.
 */
#include "world/CameraDamp.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Image.h"
#include "world/CharacterControl.h"
#include "world/LevelButtonGUI.h"
#include "world/MaskableObject.h"

namespace world {

using platform::Color;
using platform::Vec3;

namespace {

// 8-bit colour interpolation: channels as bytes, cut toward zero.
Color Lerp8(Color from, Color to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    auto channel = [t](float a, float b) {
        // From alpha 255 to 180 at t 0.1 the sum is 247.5, which is cut to 247.
        float a8 = std::round(a * 255.0f), b8 = std::round(b * 255.0f);
        return std::trunc(a8 + (b8 - a8) * t) / 255.0f;
    };
    return {channel(from.r, to.r), channel(from.g, to.g), channel(from.b, to.b), channel(from.a, to.a)};
}

// Compares in byte steps, so differences too small to change a byte count as equal.
bool Same8(Color a, Color b) {
    auto q = [](float v) { return static_cast<int>(std::round(v * 255.0f)); };
    return q(a.r) == q(b.r) && q(a.g) == q(b.g) && q(a.b) == q(b.b) && q(a.a) == q(b.a);
}

}  // namespace

CameraDamp* CameraDamp::Live() {
    // SetUp fills in itself; with no rig in the scene the result is null.
    if (!itself)
        if (auto* found = platform::Engine::FindObjectOfType<CameraDamp>()) found->SetUp();
    return itself;
}

bool CameraDamp::IsWallHit(const MaskableObject* wall) {
    return itself && std::find(walls.begin(), walls.end(), wall) != walls.end();
}

void CameraDamp::SetUp() {
    // Done on every call, while the rest runs once; a second pass would measure the offset from a
    // rig that has already moved.
    itself = this;
    if (set_up) return;
    set_up = true;
    character = CharacterControl::Live();
    if (!target && character) target = character->transform();
    platform::Transform* rig = transform();
    // The camera is expected two levels down, as the first child of the rig's first child. Without
    // it the pull-back and the wall ray are skipped.
    if (rig->ChildCount() > 0 && rig->GetChild(0)->ChildCount() > 0) camera_transform = rig->GetChild(0)->GetChild(0);
    if (camera_transform) default_field_of_view = camera_transform->local_position.y;
    if (target) delta_pos = rig->Position() - target->Position();
    walls.clear();
    walls_cast.reserve(16);
}

void CameraDamp::Awake() { SetUp(); }

void CameraDamp::OnEnable() { itself = this; }

void CameraDamp::OnDisable() {
    // Another rig may have become the live one since; its pointer and walls must then be left
    // alone.
    if (itself != this) return;
    itself = nullptr;
    walls.clear();
}

void CameraDamp::GoToTargetWithOffset(Vec3 position) { transform()->SetPosition(position + delta_pos); }

void CameraDamp::GoToTarget(platform::Transform* new_target) {
    state = STATE_CAMERA_TRANS;
    timer = 0;
    current_target = target;
    second_target = new_target;
}

void CameraDamp::AddLevelButtonGUI(LevelButtonGUI* button) {
    if (button && std::find(level_buttons_GUIs.begin(), level_buttons_GUIs.end(), button) == level_buttons_GUIs.end())
        level_buttons_GUIs.push_back(button);
}

void CameraDamp::RemoveLevelButtonGUI(LevelButtonGUI* button) { std::erase(level_buttons_GUIs, button); }

// Linear between keys, which must be in rising time order, and held at the end values outside
// them. With keys (0, 0), (0.5, 0.8), (1, 1), a time of 0.75 gives 0.9. Without keys the input
// comes back unclamped.
float CameraDamp::Curve(float t) const {
    if (curve.empty()) return t;
    if (t <= curve.front().x) return curve.front().y;
    for (size_t i = 1; i < curve.size(); ++i)
        if (t <= curve[i].x) {
            float span = curve[i].x - curve[i - 1].x;
            float u = span > 0 ? (t - curve[i - 1].x) / span : 1.0f;
            return curve[i - 1].y + (curve[i].y - curve[i - 1].y) * u;
        }
    return curve.back().y;
}

void CameraDamp::LateUpdate(float dt) {
    // Runs before the fade so that a new target colour takes effect in the same frame.
    WallCheck(dt);
    FadeOverlay(dt);
    platform::Transform* rig = transform();
    switch (state) {
        case STATE_CAMERA_TRANS:
            if (current_target && second_target) {
                // At this rate one leg of the trip takes half a second.
                timer += 2.0f * dt;
                Vec3 a = current_target->Position(), b = second_target->Position();
                rig->SetPosition(a + (b - a) * std::clamp(Curve(timer), 0.0f, 1.0f) + delta_pos);
            } else {
                // If either end is missing the trip is over at once, and following resumes in the
                // next frame.
                timer = 1;
                go_back = true;
            }
            if (timer >= 1) {
                if (go_back) {
                    state = STATE_FOLLOW_CHARACTER;
                } else {
                    timer = 0;
                    go_back = true;
                    // Swapping the ends makes the next leg run from the place visited back to the
                    // target.
                    std::swap(current_target, second_target);
                    second_target = target;
                }
            }
            break;
        case STATE_FOLLOW_CHARACTER:
            if (target) {
                // The physics body's position is preferred; the target's transform serves when
                // there is no body.
                Vec3 p = character && character->body ? character->body->Position() : target->Position();
                rig->SetPosition(p + delta_pos);
            }
            PullBack(dt);
            break;
        default: break;
    }
    // Comes after the rig has moved, or the buttons would be placed for the previous camera
    // position.
    for (size_t i = 0; i < level_buttons_GUIs.size(); ++i) level_buttons_GUIs[i]->RefreshPosition();
}

void CameraDamp::PullBack(float dt) {
    if (!character) return;
    // Pulling back takes two seconds and returning one; in other truck states the timer holds.
    // With no curve, a timer of 0.5 takes 1.5 off z.
    if (character->state == CharacterControl::STATE_RUN && view_timer < 1) view_timer += 0.5f * dt;
    if (character->state == CharacterControl::STATE_STOP && view_timer > 0) view_timer -= dt;
    float z = default_field_of_view - MAX_FIELD_OF_VIEW * Curve(view_timer);
    if (camera_transform) {
        Vec3 p = camera_transform->local_position;
        camera_transform->local_position = {p.x, p.y, z};
        if (maskCamera) maskCamera->local_position = {p.x, p.y, z};
    }
}

void CameraDamp::WallCheck(float dt) {
    walls_check_timer += dt;
    // The ray is cast about four times a second, and the wall list keeps its last result in
    // between.
    if (walls_check_timer < WALL_CHECK_INTERVAL) return;
    walls_check_timer = 0;
    walls.clear();
    walls_cast.clear();
    if (camera_transform && target) {
        Vec3 from = camera_transform->Position();
        platform::Physics::RaycastAll({from, (target->Position() - from).Normalized()}, WALL_RAY_LENGTH, layer_mask, false, walls_cast);
    }
    for (const platform::RaycastHit& hit : walls_cast) {
        if (!hit.game_object) continue;
        if (auto* wall = hit.game_object->GetComponent<MaskableObject>()) {
            walls.push_back(wall);
            wall->SetMask();
        }
    }
    // Depends on the raw hits, so an object without a MaskableObject fades the overlay too. With
    // no hits, or no ray cast, the target is opaque.
    walls_color_target = {1, 1, 1, walls_cast.empty() ? 1.0f : WALL_TRANSPARENCY / 255.0f};
}

void CameraDamp::FadeOverlay(float dt) {
    if (!walls_texture || Same8(walls_texture->color, walls_color_target)) return;
    // At 0.02 s per frame this covers a tenth of the remaining difference.
    walls_texture->color = Lerp8(walls_texture->color, walls_color_target, 5.0f * dt);
}

}  // namespace world
