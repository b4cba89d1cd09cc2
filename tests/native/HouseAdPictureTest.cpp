// House-ad pictures from outside: decoded into textures when they are sound
// PNGs of a sensible size, refused otherwise.
#include "platform/native/HouseAdPicture.h"

#include <gtest/gtest.h>

#include "platform/render/Texture.h"
#include "tools/services/HouseAdCreatives.h"

using platform::HouseAdPicture;

namespace {

// Builds small PNGs in memory, hands them to the decoder and looks for the resulting texture by
// name. The picture has a red top row over blue ones, so an upside-down result shows in the
// pixels. Damaged, oversized or foreign data must give an error and leave no texture behind.
std::string Png(int width, int height) {
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4, 0);
    // Top row red, the rest blue.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Four bytes a pixel, row after row: in a picture 4 wide, x 1 and y 2 start at byte
            // 36.
            uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
            p[y == 0 ? 0 : 2] = 255;
            p[3] = 255;
        }
    return services_server::EncodePng(width, height, rgba);
}

TEST(HouseAdPicture, ASoundPngBecomesATextureTheRightWayUp) {
    std::string error;
    ASSERT_TRUE(HouseAdPicture::Decode(Png(4, 3), "house_ad/test", &error)) << error;
    platform::Texture* t = platform::Texture::Find("house_ad/test");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->width, 4);
    EXPECT_EQ(t->height, 3);
    // Textures keep the bottom row first: the picture's top row is the last.
    EXPECT_FLOAT_EQ(t->GetPixel(0, 2).r, 1.0f);
    EXPECT_FLOAT_EQ(t->GetPixel(0, 0).b, 1.0f);
    // Textures are found by name across tests, so this one is removed again.
    platform::Texture::Remove("house_ad/test");
}

TEST(HouseAdPicture, BadPicturesAreRefusedAndMakeNoTexture) {
    const std::string good = Png(64, 64);
    std::string flipped = good;
    // XOR with a value other than zero always changes the byte, and the length stays the same.
    flipped[good.size() / 2] = static_cast<char>(flipped[good.size() / 2] ^ 0x5a);
    struct Case {
        std::string bytes;
        const char* why;
    };
    // The oversized pictures are one pixel over on one side and only 2 on the other, so the side
    // limit alone refuses them.
    const Case cases[] = {
        {"", "nothing"},
        {"<html>404</html>", "a web page"},
        {good.substr(0, 8), "the signature alone"},
        {good.substr(0, good.size() / 2), "cut short"},
        {flipped, "damaged inside"},
        {Png(HouseAdPicture::MAX_SIDE + 1, 2), "too wide"},
        {Png(2, HouseAdPicture::MAX_SIDE + 1), "too tall"},
        {good + std::string(HouseAdPicture::MAX_BYTES, '\0'), "too many bytes"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(HouseAdPicture::Decode(c.bytes, "house_ad/bad", &error)) << c.why;
        EXPECT_FALSE(error.empty()) << c.why;
        // All rows use the same name, so a texture left by one would show up in the next.
        EXPECT_EQ(platform::Texture::Find("house_ad/bad"), nullptr) << c.why;
    }
}

}  // namespace
