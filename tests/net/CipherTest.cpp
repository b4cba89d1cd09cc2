/*
 * Checks Base64 in both directions and SHA-512 against known values. Bytes pass through
 * std::string so that the tables stay readable, and the digest is compared in its Base64 form.
 */
#include <gtest/gtest.h>

#include "platform/net/Cipher.h"

namespace {

using platform::Cipher::FromBase64;
using platform::Cipher::ToBase64;

std::string Encode(const std::string& s) { return ToBase64(reinterpret_cast<const uint8_t*>(s.data()), s.size()); }

TEST(Base64, KnownTextsBothWays) {
    // The lengths cover each padding: "f" ends in "==", "fo" in "=", "foo" has none. The last text
    // gives its length of 3 because its zero byte would end a C string.
    const struct {
        std::string plain, encoded;
    } cases[] = {
        {"", ""},           {"f", "Zg=="},         {"fo", "Zm8="},          {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {std::string("\xff\xfe\x00", 3), "//4A"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Encode(c.plain), c.encoded) << c.plain;
        // Encoding nothing gives an empty text, but decoding an empty text is refused (see the
        // next test), so this pair only works one way.
        if (c.encoded.empty()) continue;
        auto decoded = FromBase64(c.encoded);
        ASSERT_TRUE(decoded) << c.encoded;
        EXPECT_EQ(std::string(decoded->begin(), decoded->end()), c.plain) << c.encoded;
    }
}

TEST(Base64, RefusesWhatIsNotBase64) {
    // Covers lengths that are not a multiple of four, characters outside the alphabet including a
    // space, and padding anywhere but at the end.
    for (const char* bad : {"", "Zg=", "Zm9", "Zm9v!A==", "Z===", "Zg==Zg==", "=Zg=", "Zm 9v", "Zg=A"})
        EXPECT_FALSE(FromBase64(bad)) << bad;
}

TEST(Cipher, Sha512OfAbc) {
    const std::vector<uint8_t> digest = platform::Cipher::Sha512("abc");
    ASSERT_EQ(digest.size(), 64u);
    EXPECT_EQ(Encode(std::string(digest.begin(), digest.end())),
              "3a81oZNherrMQXNJriBBMRLm+k6JqX6iCp7u5ktV05ohkpkqJ0/BqDa6PCOj/uu9RU1EI2Q86A4qmslPpUyknw==");
}

}  // namespace
