// The web build's picture decoder, built natively: whatever the bytes, it
// decodes a picture within the bound or refuses with a reason, and never
// asks for more memory than a picture of the largest side needs.
#include "fuzz/FuzzTargets.h"

#include <vector>

#include "platform/native/HouseAdPicture.h"
#include "platform/native/web/StbPngDecoder.h"

namespace slidehaul_fuzz {

int FuzzWebPicture(const uint8_t* data, size_t size) {
    using platform::HouseAdPicture;
    if (size > HouseAdPicture::MAX_BYTES) return 0;
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    std::string error;
    const bool decoded = platform::StbPngDecoder::Decode(AsText(data, size), HouseAdPicture::MAX_SIDE, &width, &height, &rgba, &error);
    const size_t largest_picture = static_cast<size_t>(HouseAdPicture::MAX_SIDE) * HouseAdPicture::MAX_SIDE * 4;
    if (platform::StbPngDecoder::LargestRequest() > 4 * largest_picture + (1u << 20))
        FuzzFail("the decoder asked for " + std::to_string(platform::StbPngDecoder::LargestRequest()) + " bytes");
    if (!decoded) {
        if (error.empty()) FuzzFail("a refused picture without a reason");
        return 0;
    }
    if (width < 1 || height < 1 || width > HouseAdPicture::MAX_SIDE || height > HouseAdPicture::MAX_SIDE ||
        rgba.size() != static_cast<size_t>(width) * height * 4)
        FuzzFail("a decoded picture outside its bound");
    return 0;
}

}  // namespace slidehaul_fuzz
