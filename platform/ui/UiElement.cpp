/*
 * Computes screen rectangles from layout fields. OwnRect starts from ParentRect, which asks the
 * nearest element above for its Rect, so one call climbs the tree until it meets a canvas or the
 * root. The result is worked out anew on each call, so a changed field shows at once.
 */
#include "platform/ui/UiElement.h"

#include "platform/core/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Canvas.h"

namespace platform {

void UiElement::RegisterType() {
    TypeBuilder<UiElement>("UiElement")
        .Field("anchor", &UiElement::anchor)
        .Field("pivot", &UiElement::pivot)
        .Field("offset", &UiElement::offset)
        .Field("size", &UiElement::size)
        .Field("raycast_target", &UiElement::raycast_target);
}

Canvas* UiElement::GetCanvas() const { return game_object->GetComponentInParent<Canvas>(); }

ScreenRect UiElement::ParentRect() const {
    for (Transform* p = game_object->transform.Parent(); p; p = p->Parent()) {
        // The canvas test comes first, so an element on the canvas's own object is not taken as
        // the parent; the whole screen is.
        if (p->game_object->GetComponent<Canvas>()) break;
        if (auto* e = p->game_object->GetComponent<UiElement>()) return e->Rect();
    }
    return {0, 0, static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
}

bool UiElement::HasDefaultLayout() const {
    return anchor == Vec2{0.5f, 0.5f} && pivot == Vec2{0.5f, 0.5f} && offset == Vec2{} && size == Vec2{100, 100};
}

ScreenRect UiElement::Rect() const {
    // An object is laid out once, on one of its elements (a button); an
    // element beside it left at the defaults (its image, its label) shares
    // that rectangle, for drawing and hit-testing alike.
    if (HasDefaultLayout())
        for (const auto& c : game_object->Components())
            if (auto* laid = dynamic_cast<const UiElement*>(c.get()); laid && laid != this && !laid->HasDefaultLayout())
                return laid->OwnRect();
    // If the object's elements are all at the defaults, each gets its own 100 x 100 rectangle
    // centred in the parent.
    return OwnRect();
}

ScreenRect UiElement::OwnRect() const {
    ScreenRect parent_rect = ParentRect();
    float scale = Canvas::Scale();
    // With a parent 1080 wide at x 0, scale 2, offset 10, width 100 and centred anchor and pivot,
    // w is 200, the anchor point is 540 + 20 = 560 and the left edge is 460.
    float w = size.x * scale, h = size.y * scale;
    float ax = parent_rect.x + parent_rect.width * anchor.x + offset.x * scale;
    float ay = parent_rect.y + parent_rect.height * anchor.y + offset.y * scale;
    return {ax - w * pivot.x, ay - h * pivot.y, w, h};
}

void UiElement::PlaceAtWorld(Vec3 world, const Camera* camera) {
    if (!camera) return;
    Vec3 screen = camera->WorldToScreenPoint(world);
    ScreenRect parent_rect = ParentRect();
    float scale = Canvas::Scale();
    // OwnRect's anchor formula solved for offset; dividing by the scale turns screen pixels back
    // into reference pixels.
    offset = {(screen.x - parent_rect.x - parent_rect.width * anchor.x) / scale,
              (screen.y - parent_rect.y - parent_rect.height * anchor.y) / scale};
}

bool UiElement::Visible() const {
    if (!IsActiveAndEnabled()) return false;
    Canvas* c = GetCanvas();
    return c && c->IsActiveAndEnabled();
}

}  // namespace platform
