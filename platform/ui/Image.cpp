/*
 * Registers the image's sprite, colour and fill settings as named fields, on top of those of its
 * base, UiElement.
 */
#include "platform/ui/Image.h"

#include "platform/core/TypeBuilder.h"

namespace platform {

void Image::RegisterType() {
    TypeBuilder<Image>("Image")
        .Base("UiElement")
        .Field("sprite", &Image::sprite)
        .Field("color", &Image::color)
        .Field("fill_amount", &Image::fill_amount)
        .Field("fill_method", &Image::fill_method);
}

}  // namespace platform
