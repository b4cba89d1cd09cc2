/*
 * Compares the portable number conversions with std::to_chars and std::from_chars, which serve as
 * the reference for text, error code and end position. Chosen edge values come first, then random
 * ones for writing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "platform/core/FloatChars.h"

namespace {

template <class T>
std::string Std(T v) {
    // 64 bytes are ample for the shortest form of a double. The result has no terminating zero, so
    // its length comes from the returned pointer.
    char buffer[64];
    auto r = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, r.ptr);
}

template <class T>
std::string Portable(T v) {
    char buffer[64];
    auto r = platform::portable::ToChars(buffer, buffer + sizeof buffer, v);
    EXPECT_EQ(r.ec, std::errc());
    return std::string(buffer, r.ptr);
}

TEST(FloatChars, PortableTextsAreTheStandardOnes) {
    const double doubles[] = {0.0, -0.0, 1.0, -1.0, 0.1, 0.5, 12.0, 1e15, 1e16, 1e20, 1e21, 1e22, 123456789012.0, 0.001,
                              0.0001, 1e-5, 1.5e-7, 3.14159, 2.0 / 3.0, 1e300, 5e-324, 1.7976931348623157e308,
                              100.0, 1000000.0, 1234567.0, 0.30000000000000004, 9007199254740993.0,
                              std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    for (double v : doubles) EXPECT_EQ(Portable(v), Std(v)) << Std(v);
    const float floats[] = {0.0f, 1.0f, 0.1f, -2.5f, 1e10f, 3.4028235e38f, 1e-45f, 16777217.0f, 0.3f, 123.456f};
    for (float v : floats) EXPECT_EQ(Portable(v), Std(v)) << Std(v);
    // The fixed seed repeats the same values on each run with one standard library. Exponents
    // within 30 of zero also keep the float copies in range.
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> exponent(-30.0, 30.0);
    for (int i = 0; i < 2000; ++i) {
        const double d = std::pow(10.0, exponent(random)) * (i % 2 ? -1 : 1);
        ASSERT_EQ(Portable(d), Std(d));
        const float f = static_cast<float>(d);
        ASSERT_EQ(Portable(f), Std(f));
    }
    char small[3];
    // "1.25" needs four characters and the buffer has three.
    EXPECT_EQ(platform::portable::ToChars(small, small + sizeof small, 1.25).ec, std::errc::value_too_large);
}

TEST(FloatChars, PortableReadingMatchesTheStandard) {
    const char* texts[] = {"0", "1.5", "-2.25e3", "1e", "1e+", "3.", ".5", "1.5x", "-", "", "+1", " 1", "abc", "inf",
                           "-Infinity", "1e400", "1e-400", "0x10", "12e-2z", "nan"};
    for (const char* text : texts) {
        const std::string s = text;
        double a = 42, b = 42;
        auto sa = std::from_chars(s.data(), s.data() + s.size(), a);
        auto pa = platform::portable::FromChars(s.data(), s.data() + s.size(), b);
        EXPECT_EQ(pa.ec, sa.ec) << text;
        // The end position matters too: "1e" is read as 1 and stops before the "e".
        EXPECT_EQ(pa.ptr - s.data(), sa.ptr - s.data()) << text;
        // NaN never equals itself, so only its error code and end position are compared.
        if (sa.ec == std::errc() && !std::isnan(a)) {
            EXPECT_EQ(b, a) << text;
        }
    }
}

}  // namespace
