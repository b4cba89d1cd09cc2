#include "platform/ui/RowLayout.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/UiElement.h"

namespace platform {

namespace {
// The element that lays the object out (its button rather than its image).
UiElement* LaidOut(GameObject* m) {
    if (!m || !m->ActiveSelf()) return nullptr;
    UiElement* first = nullptr;
    for (const auto& c : m->Components())
        if (auto* e = dynamic_cast<UiElement*>(c.get())) {
            if (!e->HasDefaultLayout()) return e;
            if (!first) first = e;
        }
    return first;
}
}  // namespace

void RowLayout::RegisterType() {
    TypeBuilder<RowLayout>("RowLayout")
        .Field("members", &RowLayout::members)
        .Field("spacing", &RowLayout::spacing)
        .Field("centre_x", &RowLayout::centre_x);
}

void RowLayout::Arrange() {
    float width = 0;
    int shown = 0;
    for (GameObject* m : members)
        if (UiElement* e = LaidOut(m)) {
            width += e->size.x;
            ++shown;
        }
    if (shown == 0) return;
    width += spacing * static_cast<float>(shown - 1);
    float x = centre_x - width * 0.5f;
    for (GameObject* m : members) {
        UiElement* e = LaidOut(m);
        if (!e) continue;
        // An offset places the element's pivot; the row fills from the left edge.
        e->offset.x = x + e->size.x * e->pivot.x;
        x += e->size.x + spacing;
    }
}

}  // namespace platform
