/*
 * Keeps the list of enabled cameras and converts between world space and screen pixels. OnEnable
 * and OnDisable maintain the list that Main searches; the conversions read the transform and
 * Screen afresh on each call.
 */
#include "platform/core/Camera.h"

#include <algorithm>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/Screen.h"

namespace platform {

namespace {
std::vector<Camera*>& EnabledCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

Camera* Camera::Main() {
    auto& cams = EnabledCameras();
    for (Camera* c : cams)
        if (c->game_object->tag == "MainCamera") return c;
    // The list is in enabling order, so a camera switched off and on again moves to the back.
    return cams.empty() ? nullptr : cams.front();
}

void Camera::RegisterType() {
    TypeBuilder<Camera>("Camera")
        .Field("field_of_view", &Camera::field_of_view)
        .Field("near_clip", &Camera::near_clip)
        .Field("far_clip", &Camera::far_clip)
        .Field("culling_mask", &Camera::culling_mask)
        .Field("depth", &Camera::depth)
        .Field("background", &Camera::background)
        .Field("clear_depth_only", &Camera::clear_depth_only)
        .Field("target_texture", &Camera::target_texture);
}

void Camera::OnEnable() { EnabledCameras().push_back(this); }
void Camera::OnDisable() { std::erase(EnabledCameras(), this); }

float Camera::Aspect() const {
    // The height is raised to at least 1 to avoid a division by zero.
    return static_cast<float>(Screen::width) / static_cast<float>(std::max(1, Screen::height));
}

Mat4 Camera::ViewMatrix() const { return Mat4::LookAt(transform()->Position(), transform()->Rotation()); }

Mat4 Camera::ProjectionMatrix() const { return Mat4::Perspective(field_of_view, Aspect(), near_clip, far_clip); }

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec3 view = ViewMatrix().MultiplyPoint(world);
    Vec3 ndc = ProjectionMatrix().MultiplyPoint(view);
    float w = static_cast<float>(Screen::width);
    float h = static_cast<float>(Screen::height);
    // Maps -1..1 to pixels: on an 800 pixel wide screen, x = 0 gives 400. The z is view depth,
    // which ScreenToWorldPoint expects back.
    return {(ndc.x * 0.5f + 0.5f) * w, (ndc.y * 0.5f + 0.5f) * h, view.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    Ray r = ScreenPointToRay({screen.x, screen.y});
    float cos_angle = Vec3::Dot(r.direction, transform()->Forward());
    // Depth runs along the view axis but the ray is slanted, so the distance is longer: depth 10
    // at 60 degrees off axis is 10 / 0.5 = 20 along the ray.
    return r.GetPoint(cos_angle > 1e-6f ? screen.z / cos_angle : screen.z);
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
    float w = static_cast<float>(Screen::width);
    float h = static_cast<float>(std::max(1, Screen::height));
    float nx = screen.x / w * 2.0f - 1.0f;
    float ny = screen.y / h * 2.0f - 1.0f;
    // Half the vertical extent at distance 1, about 0.577 for 60 degrees; x is widened by the
    // aspect.
    float t = std::tan(field_of_view * DEG2RAD * 0.5f);
    Vec3 local{nx * t * Aspect(), ny * t, 1.0f};
    Quat rot = transform()->Rotation();
    return {transform()->Position(), (rot * local).Normalized()};
}

}  // namespace platform
