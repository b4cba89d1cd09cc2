/*
 * Moves a reward icon in two phases, a burst and then a flight to its target. Init() must be
 * called first, since Update() does nothing until it has run; it picks the burst speeds and saves
 * the reward unless that was paid already. Update() uses up fly_time, then closes in on the
 * target, adds one to the shown counter and destroys the icon. Saving and showing are separate
 * steps, so an icon that never arrives loses no reward.
 */
#include "levelflow/CoinFlying.h"

#include "levelflow/ProgressCont.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiElement.h"

namespace levelflow {

using platform::Vec2;

Vec2 CoinFlying::ScreenPositionOf(const platform::Transform* t) {
    if (!t) return {};
    if (auto* e = t->game_object->GetComponent<platform::UiElement>()) return e->Rect().Center();
    if (const platform::Camera* cam = platform::Camera::Main()) {
        platform::Vec3 s = cam->WorldToScreenPoint(t->Position());
        return {s.x, s.y};
    }
    platform::Vec3 p = t->Position();
    return {p.x, p.y};
}

void CoinFlying::SetScreenPosition(platform::GameObject* object, Vec2 screen) {
    if (!object) return;
    if (auto* e = object->GetComponent<platform::UiElement>()) {
        Vec2 now = e->Rect().Center();
        float scale = platform::Canvas::Scale();
        if (scale <= 0.0f) return;
        // The offset is in canvas units, so the pixel distance is divided by the scale: 10 pixels
        // at scale 2 move it by 5. A scale of zero or less was turned away above to avoid a bad
        // division.
        e->offset += (screen - now) / scale;
        return;
    }
    object->transform.SetPosition({screen.x, screen.y, object->transform.Position().z});
}

void CoinFlying::Init(platform::Transform* fly_target) {
    target = fly_target;
    // Keeps the flight alike on all screens: a height of 1920 gives 2000 pixels a second, 960
    // gives 1000.
    max_aplitude = static_cast<float>(platform::Screen::height) / REFERENCE_SCREEN_HEIGHT * 2000.0f;
    float a = max_aplitude;
    float r1 = platform::Random::Value();
    speed_x = r1 > 0.5f ? platform::Random::Range(0.0f, a) : platform::Random::Range(-a, 0.0f);
    float r2 = platform::Random::Value();
    speed_y = r2 > 0.5f ? platform::Random::Range(0.0f, a) : platform::Random::Range(-a, 0.0f);
    if (ProgressCont* p = ProgressCont::itself; p && !paid) {
        if (is_star)
            p->SaveStar(1);
        else
            p->SaveCoin(1);
    }
    initted = true;
}

void CoinFlying::Update(float dt) {
    if (!initted) return;
    Vec2 here = ScreenPositionOf(transform());
    float a = max_aplitude;
    if (fly_time > 0.0f) {
        platform::Vec3 right = transform()->Right(), up = transform()->Up();
        Vec2 burst = Vec2{right.x, right.y} * (speed_x * dt) + Vec2{up.x, up.y} * (speed_y * dt);
        here += burst;
        here += Vec2{0.0f, -a * 0.5f * dt};
        SetScreenPosition(game_object, here);
        fly_time -= dt;
        return;
    }
    // The target can vanish in mid-flight, for example with its scene; the icon then goes without
    // touching the counter.
    if (!target || target->game_object->IsDestroyed()) {
        platform::Engine::Destroy(game_object);
        return;
    }
    Vec2 goal = ScreenPositionOf(target);
    Vec2 d = goal - here;
    float len = d.Length();
    float step = a * dt;
    // The last step lands exactly on the goal instead of passing it. This also covers a distance
    // of zero, which the division could not take.
    here = len <= step ? goal : here + d / len * step;
    SetScreenPosition(game_object, here);
    if (Vec2::Distance(here, goal) < ARRIVAL_DISTANCE) {
        if (ProgressCont* p = ProgressCont::itself) {
            if (is_star)
                p->SetStar(1);
            else
                p->SetCoin(1);
        }
        platform::Engine::Destroy(game_object);
    }
}

}  // namespace levelflow
