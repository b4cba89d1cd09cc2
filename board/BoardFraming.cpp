#include "board/BoardFraming.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "board/BoardGeometry.h"
#include "board/CellObject.h"
#include "board/LevelMapCont.h"
#include "board/TruckPlatform.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"

namespace board {

using platform::Vec3;

namespace {

constexpr float BOARD_HEIGHT = 2.0f;   // pieces stand up to this high over the cells

void AddBox(std::vector<Vec3>& out, Vec3 lo, Vec3 hi, float margin) {
    lo.x -= margin;
    lo.z -= margin;
    hi.x += margin;
    hi.z += margin;
    for (int i = 0; i < 8; ++i) out.push_back({i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z});
}

}  // namespace

void BoardFraming::Awake() {
    // The truck may drive in from off screen; its authored place is where it stands in play.
    if (auto* truck = platform::Engine::FindObjectOfType<TruckPlatform>(true)) {
        truck_rest = truck->transform()->Position();
        truck_rest_known = true;
    }
}

void BoardFraming::Start() {
    camera = game_object->GetComponent<platform::Camera>();
    if (!truck_rest_known && TruckPlatform::itself) {
        truck_rest = TruckPlatform::itself->transform()->Position();
        truck_rest_known = true;
    }
    Refit();
}

void BoardFraming::LateUpdate(float /*dt*/) {
    // Once more after the first frame: the truck's body and platform tiles
    // are chosen and made in the others' first steps.
    if (fits == 1) {
        Refit();
        return;
    }
    if (platform::Screen::width != fitted_width || platform::Screen::height != fitted_height) Fit();
}

void BoardFraming::Refit() {
    Gather();
    Fit();
}

void BoardFraming::Gather() {
    points.clear();
    if (const LevelMapCont* map = LevelMapCont::itself; map && !map->GetAllCells().empty()) {
        constexpr float inf = std::numeric_limits<float>::infinity();
        Vec3 lo{inf, 0.0f, inf}, hi{-inf, BOARD_HEIGHT, -inf};
        for (const CellObject* cell : map->GetAllCells()) {
            lo.x = std::min(lo.x, cell->cell_position.x - HALF_CELL);
            lo.z = std::min(lo.z, cell->cell_position.y - HALF_CELL);
            hi.x = std::max(hi.x, cell->cell_position.x + HALF_CELL);
            hi.z = std::max(hi.z, cell->cell_position.y + HALF_CELL);
        }
        AddBox(points, lo, hi, margin);
    }
    TruckPlatform* truck = TruckPlatform::itself;
    if (!truck) return;
    Vec3 shift = truck_rest_known ? truck_rest - truck->transform()->Position() : Vec3{};
    std::vector<platform::MeshRenderer*> parts;
    truck->game_object->GetComponentsInChildren(parts);
    for (const platform::MeshRenderer* part : parts) {
        if (!part->IsActiveAndEnabled()) continue;
        auto mesh = part->ResolvedMesh();
        if (!mesh || mesh->positions.empty()) continue;
        platform::Mat4 m = part->DrawMatrix();
        constexpr float inf = std::numeric_limits<float>::infinity();
        Vec3 lo{inf, inf, inf}, hi{-inf, -inf, -inf};
        for (const Vec3& p : mesh->positions) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
        }
        std::vector<Vec3> corners;
        AddBox(corners, lo, hi, 0.0f);
        Vec3 wlo{inf, inf, inf}, whi{-inf, -inf, -inf};
        for (const Vec3& c : corners) {
            Vec3 w = m.MultiplyPoint(c) + shift;
            wlo = {std::min(wlo.x, w.x), std::min(wlo.y, w.y), std::min(wlo.z, w.z)};
            whi = {std::max(whi.x, w.x), std::max(whi.y, w.y), std::max(whi.z, w.z)};
        }
        AddBox(points, wlo, whi, margin);
    }
}

void BoardFraming::FitRect(float& x0, float& y0, float& x1, float& y1) const {
    float scale = platform::Canvas::Scale();
    auto w = static_cast<float>(platform::Screen::width), h = static_cast<float>(platform::Screen::height);
    x0 = std::min(hud_side * scale, w * 0.25f);
    x1 = w - x0;
    y0 = std::min(hud_bottom * scale, h * 0.4f);
    y1 = std::max(h - hud_top * scale, y0 + h * 0.2f);
}

// With the rotation fixed, a point p stays inside the rectangle when, in the
// camera's axes (X, Y, Z) with the camera at (a, b, d),
//   L (Z - d) <= X - a <= R (Z - d)   and   B (Z - d) <= Y - b <= T (Z - d),
// where L, R, B, T are the rectangle's edges as view slopes. Every bound is
// linear in the position, so the nearest camera that sees all points comes
// out directly: d from the tighter axis, a and b centred in what is left.
void BoardFraming::Fit() {
    fitted_width = platform::Screen::width;
    fitted_height = platform::Screen::height;
    ++fits;
    if (!camera || points.empty()) return;
    float x0, y0, x1, y1;
    FitRect(x0, y0, x1, y1);
    auto w = static_cast<float>(fitted_width), h = static_cast<float>(std::max(fitted_height, 1));
    float t = std::tan(camera->field_of_view * platform::DEG2RAD * 0.5f);
    float aspect = w / h;
    float L = (2.0f * x0 / w - 1.0f) * t * aspect, R = (2.0f * x1 / w - 1.0f) * t * aspect;
    float B = (2.0f * y0 / h - 1.0f) * t, T = (2.0f * y1 / h - 1.0f) * t;
    if (R - L <= 1e-6f || T - B <= 1e-6f) return;

    platform::Quat q = transform()->Rotation();
    Vec3 right = q * Vec3::Right(), up = q * Vec3::Up(), forward = q * Vec3::Forward();
    constexpr float inf = std::numeric_limits<float>::infinity();
    float min_xl = inf, max_xr = -inf, min_yb = inf, max_yt = -inf;
    for (const Vec3& p : points) {
        float X = Vec3::Dot(p, right), Y = Vec3::Dot(p, up), Z = Vec3::Dot(p, forward);
        min_xl = std::min(min_xl, X - L * Z);
        max_xr = std::max(max_xr, X - R * Z);
        min_yb = std::min(min_yb, Y - B * Z);
        max_yt = std::max(max_yt, Y - T * Z);
    }
    float d = std::min((min_xl - max_xr) / (R - L), (min_yb - max_yt) / (T - B));
    float a = 0.5f * ((max_xr + R * d) + (min_xl + L * d));
    float b = 0.5f * ((max_yt + T * d) + (min_yb + B * d));
    transform()->SetPosition(right * a + up * b + forward * d);
}

}  // namespace board
