/*
 * Registers the button's fields and its Click operation, and turns the end of a press into a
 * click.
 */
#include "platform/ui/Button.h"

#include "platform/core/TypeBuilder.h"

namespace platform {

void Button::RegisterType() {
    TypeBuilder<Button>("Button")
        .Base("UiElement")
        .Field("interactable", &Button::interactable)
        .CustomField("on_click", [](Button& b, const nlohmann::json& j, FieldSetContext& ctx) { return UiEvent::Parse(b.on_click, j, ctx); },
                     [](Button& b, const fields::RemapTable& t) { b.on_click.Remap(t); })
        .Operation("Click", &Button::Click);
}

void Button::PointerUp(bool inside) {
    // Cleared wherever the press ends, so a release outside does not leave the button drawn as
    // held.
    pressed = false;
    if (inside && interactable) Click();
}

}  // namespace platform
