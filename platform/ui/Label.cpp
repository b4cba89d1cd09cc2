/*
 * Registers the label's text, font size, colour, alignment and outline as named fields, with
 * UiElement as the base type.
 */
#include "platform/ui/Label.h"

#include "platform/core/TypeBuilder.h"

namespace platform {

void Label::RegisterType() {
    TypeBuilder<Label>("Label")
        .Base("UiElement")
        .Field("text", &Label::text)
        .Field("font_size", &Label::font_size)
        .Field("color", &Label::color)
        .Field("alignment", &Label::alignment)
        .Field("outline", &Label::outline);
}

}  // namespace platform
