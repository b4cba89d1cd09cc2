/*
 * Registers the switch's fields for content; the event needs a custom field because UiEvent::Parse
 * must resolve its target paths and UiEvent::Remap must exchange the resulting pointers.
 */
#include "platform/ui/Toggle.h"

#include "platform/core/TypeBuilder.h"

namespace platform {

void Toggle::RegisterType() {
    TypeBuilder<Toggle>("Toggle")
        .Base("UiElement")
        .Field("is_on", &Toggle::is_on)
        .Field("interactable", &Toggle::interactable)
        .CustomField("on_value_changed",
                     [](Toggle& t, const nlohmann::json& j, FieldSetContext& ctx) { return UiEvent::Parse(t.on_value_changed, j, ctx); },
                     [](Toggle& t, const fields::RemapTable& m) { t.on_value_changed.Remap(m); });
}

}  // namespace platform
