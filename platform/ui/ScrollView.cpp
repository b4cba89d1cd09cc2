/*
 * Turns a held pointer into movement of the first child's element. PointerDown records where the
 * drag starts, LateUpdate passes each frame's pointer movement to ScrollBy, and ScrollBy keeps the
 * position as a 0..1 fraction from which it rewrites the content's anchor, pivot and offset.
 */
#include "platform/ui/ScrollView.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"

namespace platform {

void ScrollView::RegisterType() {
    TypeBuilder<ScrollView>("ScrollView")
        .Base("UiElement")
        .Field("horizontal", &ScrollView::horizontal)
        .Field("vertical", &ScrollView::vertical)
        .Field("normalized_position", &ScrollView::normalized_position);
}

UiElement* ScrollView::Content() const {
    if (game_object->transform.ChildCount() == 0) return nullptr;
    return game_object->transform.GetChild(0)->game_object->GetComponent<UiElement>();
}

void ScrollView::PointerDown() {
    dragging = true;
    last_pointer = Input::PointerPosition();
}

void ScrollView::PointerUp(bool) { dragging = false; }

void ScrollView::LateUpdate(float) {
    if (!dragging) return;
    Vec2 p = Input::PointerPosition();
    ScrollBy(p - last_pointer);
    last_pointer = p;
    // Checked after the movement is applied, so the last step of a drag still counts.
    if (!Input::PointerHeld()) dragging = false;
}

void ScrollView::ScrollBy(Vec2 screen_delta) {
    UiElement* content = Content();
    if (!content) return;
    float scale = Canvas::Scale();
    // Content 1000 tall in a view 400 tall leaves 600 of slack. Content that fits leaves 0, and
    // the tests below then skip the division.
    Vec2 slack = {std::max(0.0f, content->size.x - size.x), std::max(0.0f, content->size.y - size.y)};
    if (horizontal && slack.x > 0) normalized_position.x = std::clamp(normalized_position.x - screen_delta.x / scale / slack.x, 0.0f, 1.0f);
    // At scale 2 with 600 of slack, a drag of 120 pixels up takes 1.0 to 0.9, which places the
    // content 60 higher.
    if (vertical && slack.y > 0) normalized_position.y = std::clamp(normalized_position.y - screen_delta.y / scale / slack.y, 0.0f, 1.0f);
    // Content hangs from the top-left corner of the view.
    content->anchor = {0, 1};
    content->pivot = {0, 1};
    content->offset = {-normalized_position.x * slack.x, (1.0f - normalized_position.y) * slack.y};
}

}  // namespace platform
