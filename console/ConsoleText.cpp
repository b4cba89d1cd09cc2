/*
 * Turns times, numbers and digests into the text the console shows or compares. Both time stamps
 * take their time from Now, so a clock set by a test governs them together. The two-decimal
 * formats round through snprintf, and the trimmed ones then cut that text down; the shortest
 * format goes through the platform's own conversion instead.
 */
#include "console/ConsoleText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "platform/core/FloatChars.h"
#include "platform/net/Cipher.h"

namespace Pebblin::Utils::Debug::Console {

namespace {

std::chrono::system_clock::time_point Now() { return ConsoleText::clock ? ConsoleText::clock() : std::chrono::system_clock::now(); }

std::tm LocalTm(std::chrono::system_clock::time_point t) {
    std::time_t seconds = std::chrono::system_clock::to_time_t(t);
    std::tm tm{};
    localtime_r(&seconds, &tm);
    return tm;
}

// "%.2f" with trailing zeros (and a bare point) removed.
std::string TrimmedTwo(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    // Two decimals are printed for a finite value, so the loop stops at the point at the latest:
    // 100.00 becomes 100. and then 100, not 1. A value of -0.001 prints as -0.00 and ends as 0.
    std::string text = buffer;
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    if (text == "-0") text = "0";
    return text;
}

}  // namespace

std::string ConsoleText::LocalTimeStamp() {
    auto now = Now();
    std::tm tm = LocalTm(now);
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    // The remainder keeps the sign, so a time 250 ms before the epoch gives -250 and becomes 750.
    if (ms < 0) ms += 1000;
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d.%03d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                  tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms));
    return buffer;
}

std::string ConsoleText::LocalHoursMinutes() {
    std::tm tm = LocalTm(Now());
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d", tm.tm_hour, tm.tm_min);
    return buffer;
}

std::string ConsoleText::FixedTwo(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    return buffer;
}

std::string ConsoleText::UpToTwo(double value) { return TrimmedTwo(value); }

std::string ConsoleText::UpToTwoNoLeadingZero(double value) {
    std::string text = TrimmedTwo(value);
    // Zero becomes empty text, while 0.5 gives .5 and -0.25 gives -.25.
    if (text == "0") return "";
    if (text.starts_with("0.")) return text.substr(1);
    if (text.starts_with("-0.")) return "-" + text.substr(2);
    return text;
}

namespace {
// Keeps the argument's own type: 0.1f widened to double would need many more digits than 0.1.
template <class T>
std::string ShortestOf(T value) {
    if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
    char buffer[64];
    auto result = platform::ToChars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}
}  // namespace

std::string ConsoleText::Shortest(double value) { return ShortestOf(value); }

std::string ConsoleText::Shortest(float value) { return ShortestOf(value); }

std::string ConsoleText::Sha512Hex(std::string_view text) {
    const std::vector<uint8_t> digest = platform::Cipher::Sha512(text);
    // An empty digest gives empty text, which IsDigest rejects by its length.
    if (digest.empty()) return "";
    const size_t length = digest.size();
    static constexpr char HEX[] = "0123456789abcdef";
    std::string out;
    out.reserve(length * 2);
    for (size_t i = 0; i < length; ++i) {
        // High half first: byte 0xaf gives "a", then "f".
        out.push_back(HEX[digest[i] >> 4]);
        out.push_back(HEX[digest[i] & 0x0f]);
    }
    return out;
}

bool ConsoleText::IsDigest(std::string_view text) {
    if (text.size() != 128) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

bool ConsoleText::SameDigest(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    unsigned char diff = 0;
    // Differences are gathered over the whole length, with no early exit, so the time taken does
    // not tell where the first mismatch lies.
    for (size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

}  // namespace Pebblin::Utils::Debug::Console
