// House-ad pictures decoded with stb_image, for builds without libpng.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb_image.h>

#include <cstring>
#include <vector>

#include "platform/native/HouseAdPicture.h"
#include "platform/render/Texture.h"

namespace platform {

// Checks run from cheapest to dearest: byte count, signature, header, then the full decode. The
// texture is created only once the pixels exist, so a refused picture creates none. Each failure
// writes a reason to `error`, which must not be null.
bool HouseAdPicture::Decode(const std::string& bytes, const std::string& texture_name, std::string* error) {
    static constexpr unsigned char SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() > MAX_BYTES) {
        *error = "picture of " + std::to_string(bytes.size()) + " bytes is over the limit";
        return false;
    }
    // The length is tested first so that memcmp does not read past the end of a short text.
    if (bytes.size() < 8 || std::memcmp(bytes.data(), SIGNATURE, 8) != 0) {
        *error = "not a PNG picture";
        return false;
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int size = static_cast<int>(bytes.size());
    int width = 0, height = 0, channels = 0;
    // Reads the header without decoding the pixels, so the side limits below apply before memory
    // for the whole picture is taken.
    if (!stbi_info_from_memory(data, size, &width, &height, &channels)) {
        *error = std::string("unreadable PNG: ") + stbi_failure_reason();
        return false;
    }
    if (width <= 0 || height <= 0 || width > static_cast<int>(MAX_SIDE) || height > static_cast<int>(MAX_SIDE)) {
        *error = "picture of " + std::to_string(width) + " x " + std::to_string(height) + " is too large";
        return false;
    }
    // Bottom row first, as textures keep them.
    stbi_set_flip_vertically_on_load(1);
    // The final 4 asks for RGBA whatever the file holds; `channels` still reports the file's own
    // count. The copy below relies on this: 320 x 50 gives 64000 bytes.
    stbi_uc* decoded = stbi_load_from_memory(data, size, &width, &height, &channels, 4);
    if (!decoded) {
        *error = std::string("broken PNG: ") + stbi_failure_reason();
        return false;
    }
    Texture* texture = Texture::Create(texture_name, width, height);
    // The pixels are copied into the texture, so stb_image's buffer can be freed right after.
    texture->pixels.assign(decoded, decoded + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    stbi_image_free(decoded);
    texture->linear_filter = true;
    texture->repeat = false;
    texture->Apply();
    return true;
}

}  // namespace platform
