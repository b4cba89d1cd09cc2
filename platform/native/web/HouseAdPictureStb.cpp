// House-ad pictures decoded with stb_image, for builds without libpng.
#include <vector>

#include "platform/native/HouseAdPicture.h"
#include "platform/native/web/StbPngDecoder.h"
#include "platform/render/Texture.h"

namespace platform {

bool HouseAdPicture::Decode(const std::string& bytes, const std::string& texture_name, std::string* error) {
    if (bytes.size() > MAX_BYTES) {
        *error = "picture of " + std::to_string(bytes.size()) + " bytes is over the limit";
        return false;
    }
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    // Bottom row first, as textures keep them.
    if (!StbPngDecoder::Decode(bytes, MAX_SIDE, &width, &height, &rgba, error)) return false;
    Texture* texture = Texture::Create(texture_name, width, height);
    texture->pixels = std::move(rgba);
    texture->linear_filter = true;
    texture->repeat = false;
    texture->Apply();
    return true;
}

}  // namespace platform
