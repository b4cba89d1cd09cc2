/*
 * Decodes PNG bytes in steps, with the cheap checks first: byte count, signature, then the
 * header's dimensions, and only after those the pixels. The texture is created last, so a refused
 * picture leaves any texture of that name as it was.
 */
#include "platform/native/HouseAdPicture.h"

#include <png.h>

#include <vector>

#include "platform/render/Texture.h"

namespace platform {

bool HouseAdPicture::Decode(const std::string& bytes, const std::string& texture_name, std::string* error) {
    if (bytes.size() > MAX_BYTES) {
        *error = "picture of " + std::to_string(bytes.size()) + " bytes is over the limit";
        return false;
    }
    // The length test comes first because the signature check reads eight bytes.
    if (bytes.size() < 8 || png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8) != 0) {
        *error = "not a PNG picture";
        return false;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        *error = std::string("unreadable PNG: ") + image.message;
        return false;
    }
    // Only the header has been read so far, so an oversized picture is refused before its pixels
    // are allocated. At 1024 by 1024 they take 4 MiB.
    if (image.width == 0 || image.height == 0 || image.width > MAX_SIDE || image.height > MAX_SIDE) {
        *error = "picture of " + std::to_string(image.width) + " x " + std::to_string(image.height) + " is too large";
        png_image_free(&image);
        return false;
    }
    // Must be set before the size and stride macros, which compute from it.
    image.format = PNG_FORMAT_RGBA;
    const int width = static_cast<int>(image.width);
    const int height = static_cast<int>(image.height);
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    // A negative stride stores the bottom row first, as textures keep them.
    const png_int_32 stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), stride, nullptr)) {
        *error = std::string("broken PNG: ") + image.message;
        png_image_free(&image);
        return false;
    }
    Texture* texture = Texture::Create(texture_name, width, height);
    texture->pixels = std::move(pixels);
    texture->linear_filter = true;
    texture->repeat = false;
    texture->Apply();
    return true;
}

}  // namespace platform
