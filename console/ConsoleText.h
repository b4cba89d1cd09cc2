// Text helpers of the debug console: local time stamps, the number formats
// its tabs use, the digest of the unlock phrase and the mask of secret ids.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

namespace Pebblin::Utils::Debug::Console {

class ConsoleText {
public:
    // What every shown secret is replaced with; it says nothing of the secret.
    static constexpr const char* SECRET_MASK = "********";

    // The clock behind the time stamps; tests set a fixed one.
    static inline std::function<std::chrono::system_clock::time_point()> clock;

    // Local time as "yyyy-MM-dd HH:mm:ss.fff".
    static std::string LocalTimeStamp();
    // Local time as "HH:mm".
    static std::string LocalHoursMinutes();

    // Two decimals always ("0.00").
    static std::string FixedTwo(double value);
    // Up to two decimals, trailing zeros dropped, at least one integer digit ("0.##").
    static std::string UpToTwo(double value);
    // Up to two decimals, no integer digit when it is zero (".##").
    static std::string UpToTwoNoLeadingZero(double value);
    // The shortest text that reads back as the same double.
    static std::string Shortest(double value);
    static std::string Shortest(float value);

    // SHA-512 of the UTF-8 bytes as 128 lowercase hexadecimal characters.
    static std::string Sha512Hex(std::string_view text);
    // True for exactly 128 lowercase hexadecimal characters.
    static bool IsDigest(std::string_view text);
    // Constant-time comparison of two digests of equal length.
    static bool SameDigest(std::string_view a, std::string_view b);

    static std::string Mask(std::string_view secret) { return secret.empty() ? std::string() : SECRET_MASK; }
};

}  // namespace Pebblin::Utils::Debug::Console
