/*
 * Polls the mission manager once a frame and turns its state into what is drawn: LateUpdate notes
 * when an order starts, shows or hides the panel, fills the icons and moves the panel through its
 * drop. Start must run first, because it finds the manager and the resting height the drop is
 * measured from. Without a manager nothing is updated; without a layout element the icons still
 * work but the drop is skipped.
 */
#include "world/MissionPanel.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Motion.h"
#include "platform/input/ScreenCover.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiElement.h"
#include "world/CargoBox.h"
#include "world/MissionManager.h"

namespace world {

namespace {
bool OrderRunning(int state) { return state != MissionManager::STATE_DISABLED; }

// Overshoots a little and settles, as a card dropped on a table.
float EaseOutBack(float t) {
    // Runs from 0 at t = 0 to 1 at t = 1 and peaks near 1.07 at about t = 0.61, so a drop of 320
    // dips about 23 past its resting place before it settles.
    const float c = 1.4f;
    float u = t - 1;
    return 1 + (c + 1) * u * u * u + c * u * u;
}
}  // namespace

void MissionPanel::Start() {
    manager = game_object->GetComponent<MissionManager>();
    for (const auto& c : game_object->Components())
        if (auto* e = dynamic_cast<platform::UiElement*>(c.get()); e && !e->HasDefaultLayout()) layout = e;
    if (layout) rest_y = layout->offset.y;
    // showing starts out true, so this call gets past the early return in SetShown and really
    // hides the elements and children.
    SetShown(false);
}

int MissionPanel::FilledIcons(int picked, int total, int icons) {
    if (total <= 0 || icons <= 0) return 0;
    if (total <= icons) return std::clamp(picked, 0, total);
    // Rounds down, so the last icon fills only with the last box: with 9 boxes and 7 icons, 8
    // picked give 56 / 9 = 6 and 9 picked give 7.
    return std::clamp(picked * icons / total, 0, icons);
}

void MissionPanel::SetShown(bool shown) {
    if (showing == shown) return;
    showing = shown;
    for (const auto& c : game_object->Components())
        if (auto* e = dynamic_cast<platform::UiElement*>(c.get())) e->SetEnabled(shown);
    for (platform::Transform* child : game_object->transform.Children()) child->game_object->SetActive(shown);
}

void MissionPanel::ShowBoxes(int picked, int total) {
    int icons = std::min(static_cast<int>(box_icons.size()), total);
    int filled = FilledIcons(picked, total, icons);
    for (int i = 0; i < static_cast<int>(box_icons.size()); ++i) {
        platform::Image* icon = box_icons[static_cast<size_t>(i)];
        if (!icon) continue;
        icon->game_object->SetActive(i < icons);
        icon->sprite = i < filled ? box_full_sprite : box_empty_sprite;
    }
}

void MissionPanel::LateUpdate(float dt) {
    if (!manager) return;
    const int state = manager->state;
    const bool running = OrderRunning(state);
    // An order starts when the manager leaves waiting or its result for pick-up.
    if (state == MissionManager::STATE_PICK_UP && last_state != MissionManager::STATE_PICK_UP &&
        last_state != MissionManager::STATE_DELIVER && last_state != -1) {
        // last_state is -1 until the first frame has run, so an order already under way by then
        // appears in place, without a drop.
        drop_timer = 0.0f;
    }
    last_state = state;
    // Like the stick, the panel belongs to the map view: a showroom or a
    // pop-up over the map hides it.
    SetShown(running && !platform::ScreenCover::Any());
    // Returning here also holds drop_timer, so an order that starts under a cover drops in once
    // the cover is gone.
    if (!showing) return;
    int total = static_cast<int>(manager->mission_cargo.size()), picked = 0;
    for (const CargoBox* box : manager->mission_cargo)
        if (box->state == CargoBox::STATE_EQUIPED) ++picked;
    ShowBoxes(picked, total);
    if (!layout) return;
    if (drop_timer < 0) {
        layout->offset.y = rest_y;
        return;
    }
    drop_timer += dt;
    // Less motion: a shorter drop from nearer, without the overshoot.
    const bool calm = platform::Motion::Reduced();
    float t = std::min(drop_timer / (DROP_SECONDS * platform::Motion::TweenScale()), 1.0f);
    float eased = calm ? 1 - (1 - t) * (1 - t) : EaseOutBack(t);
    layout->offset.y = rest_y + DROP_HEIGHT * (calm ? 0.3f : 1.0f) * (1 - eased);
    if (t >= 1) drop_timer = -1;
}

}  // namespace world
