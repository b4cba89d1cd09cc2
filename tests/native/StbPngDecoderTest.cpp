// The web build's picture decoder, built natively: what it takes and what
// it refuses, beside the desktop decoder on the same hostile bytes.
#include "platform/native/web/StbPngDecoder.h"

#include <gtest/gtest.h>

#include "platform/native/HouseAdPicture.h"
#include "platform/render/Texture.h"
#include "tools/services/HouseAdCreatives.h"

using platform::HouseAdPicture;
using platform::StbPngDecoder;

namespace {

// Four bytes per pixel, with the first (red) and the fourth (alpha) at 255 and the rest 0. The
// cast comes before the multiplication, so the size is computed in size_t and not in int.
std::string Red(int width, int height) {
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4, 0);
    for (size_t i = 0; i < rgba.size(); i += 4) rgba[i] = rgba[i + 3] = 255;
    return services_server::EncodePng(width, height, rgba);
}

// Writes the length as given, most significant byte first, and never checks it against the data,
// so a chunk can lie: 0x7FFFFFF0 becomes 7F FF FF F0 in front of only 40 bytes.
std::string Chunk(const std::string& type, const std::string& data, uint32_t length) {
    std::string out;
    for (int shift : {24, 16, 8, 0}) out.push_back(static_cast<char>((length >> shift) & 0xFF));
    return out + type + data + std::string(4, '\0');  // the check value is not read
}

// The signature and the header chunk of a sound picture.
std::string Head() { return Red(4, 4).substr(0, 8 + 25); }

TEST(StbPngDecoder, ASoundPictureDecodesAlsoWithAnEmptyDataChunk) {
    const std::string sound = Red(4, 4);
    // The empty chunk goes in right after the signature and header, which are 33 bytes, and the
    // rest of the sound picture follows unchanged.
    const std::string with_empty = Head() + Chunk("IDAT", "", 0) + sound.substr(Head().size());
    for (const std::string& bytes : {sound, with_empty}) {
        int width = 0, height = 0;
        std::vector<unsigned char> rgba;
        std::string error;
        ASSERT_TRUE(StbPngDecoder::Decode(bytes, 1024, &width, &height, &rgba, &error)) << error;
        EXPECT_EQ(width, 4);
        EXPECT_EQ(height, 4);
        // 4 x 4 pixels of four bytes each.
        ASSERT_EQ(rgba.size(), 64u);
        EXPECT_EQ(rgba[0], 255);
        EXPECT_EQ(rgba[2], 0);
    }
}

TEST(StbPngDecoder, HostileChunksAreRefusedByBothDecoders) {
    struct Case {
        std::string bytes;
        const char* why;
    };
    const Case cases[] = {
        {Head() + Chunk("IDAT", std::string(40, 'x'), 0x7FFFFFF0u), "a data chunk that claims 2 GiB"},
        {Head() + Chunk("IDAT", "", 0xFFFFFFFFu), "a length beyond what PNG allows"},
        {Head() + Chunk("IDAT", "", 0) + Chunk("IEND", "", 0), "an empty data chunk and nothing else"},
        {Head() + "\0\0\0", "a chunk cut short"},
        {Red(4, 4).substr(0, 7), "not even a signature"},
    };
    for (const Case& c : cases) {
        int width = 0, height = 0;
        std::vector<unsigned char> rgba;
        std::string error;
        EXPECT_FALSE(StbPngDecoder::Decode(c.bytes, 1024, &width, &height, &rgba, &error)) << c.why;
        EXPECT_FALSE(error.empty()) << c.why;
        // Refusing is not enough: the decoder must not have asked for the claimed 2 GiB on the
        // way, so its largest request has to stay within 1 MiB.
        EXPECT_LE(StbPngDecoder::LargestRequest(), 1u << 20) << c.why;
        EXPECT_FALSE(HouseAdPicture::Decode(c.bytes, "house_ad/hostile", &error)) << c.why << " (desktop)";
        // A refused picture must leave no texture registered under its name, where later code
        // could find it.
        EXPECT_EQ(platform::Texture::Find("house_ad/hostile"), nullptr) << c.why;
    }
}

}  // namespace
