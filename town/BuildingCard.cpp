/*
 * Polls the price check and the saved buildings every frame, yet repaints only when one of the two
 * answers changes. Refresh compares them with state and built and calls Apply on a difference.
 * Apply paints from the colours Collect kept on the first refresh, so repeated greying never
 * builds up.
 */
#include "town/BuildingCard.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "town/BuildButton.h"
#include "town/BuildingMapUI.h"

namespace town {

namespace {

// Washed-out grey of the same lightness: the shapes stay readable, the colour is gone.
platform::Color Greyed(platform::Color c) {
    const float light = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    // The result runs from 0.38 for black to 0.88 for white; pure red has light 0.299 and becomes
    // about 0.53.
    const float g = 0.38f + 0.5f * light;
    return {g, g, g, c.a};
}

}  // namespace

void BuildingCard::OnEnable() { Refresh(); }

void BuildingCard::Update(float) { Refresh(); }

void BuildingCard::Collect() {
    collected = true;
    if (!button) button = game_object->GetComponent<BuildButton>();
    if (button) building_name = button->BuildingName();
    if (picture) {
        std::vector<platform::Image*> images;
        picture->GetComponentsInChildren<platform::Image>(images, true);
        for (platform::Image* image : images) picture_colors.push_back({image, image->color});
    }
    if (background) background_color = background->color;
    if (price_label) price_color = price_label->color;
}

void BuildingCard::Refresh() {
    if (!collected) Collect();
    if (!button) return;
    const int now = button->CheckPrice() ? STATE_AFFORDABLE : STATE_LOCKED;
    const BuildingMapUI* ui = button->m_buildingUI;
    const bool has = ui && ui->m_buildings.Has(building_name);
    // state starts at STATE_NONE, which matches neither answer, so the first refresh that has a
    // button reaches Apply.
    if (now == state && has == built) return;
    state = now;
    built = has;
    Apply();
}

void BuildingCard::Apply() {
    const bool locked = state == STATE_LOCKED;
    for (const Kept& k : picture_colors) k.image->color = locked ? Greyed(k.color) : k.color;
    if (background) background->color = locked ? Greyed(background_color) : background_color;
    if (price_label) price_label->color = locked ? Greyed(price_color) : price_color;
    if (lock_icon) lock_icon->SetActive(locked);
    if (built_tick) built_tick->SetActive(built);
}

}  // namespace town
