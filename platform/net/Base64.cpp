/*
 * Converts bytes to Base64 and back, three bytes to four characters at a time, through a 24-bit
 * number. Encoding cannot be refused; decoding gives nullopt at the first character out of place.
 */
#include "platform/net/Cipher.h"

namespace platform::Cipher {

namespace {
constexpr char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int ValueOf(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}
}  // namespace

std::string ToBase64(const uint8_t* data, size_t size) {
    std::string out;
    // Four characters for each started group of three: 4 bytes need 8.
    out.reserve(4 * ((size + 2) / 3));
    for (size_t i = 0; i < size; i += 3) {
        // Missing bytes count as zero bits and their characters become '='. The single byte 77
        // gives 19 and 16, so "TQ==".
        uint32_t n = uint32_t{data[i]} << 16;
        if (i + 1 < size) n |= uint32_t{data[i + 1]} << 8;
        if (i + 2 < size) n |= data[i + 2];
        out.push_back(ALPHABET[(n >> 18) & 63]);
        out.push_back(ALPHABET[(n >> 12) & 63]);
        out.push_back(i + 1 < size ? ALPHABET[(n >> 6) & 63] : '=');
        out.push_back(i + 2 < size ? ALPHABET[n & 63] : '=');
    }
    return out;
}

std::optional<std::vector<uint8_t>> FromBase64(std::string_view text) {
    if (text.empty() || text.size() % 4 != 0) return std::nullopt;
    size_t padding = 0;
    if (text.back() == '=') ++padding;
    if (padding == 1 && text[text.size() - 2] == '=') ++padding;
    std::vector<uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        uint32_t n = 0;
        for (size_t j = 0; j < 4; ++j) {
            const char c = text[i + j];
            // '=' is accepted only in the counted slots at the end of the last group. Elsewhere
            // ValueOf gives -1 and the text is refused, as with "T=Q=".
            const bool pad_slot = i + 4 == text.size() && j >= 4 - padding;
            const int v = pad_slot ? (c == '=' ? 0 : -1) : ValueOf(c);
            if (v < 0) return std::nullopt;
            n = (n << 6) | static_cast<uint32_t>(v);
        }
        out.push_back(static_cast<uint8_t>(n >> 16));
        out.push_back(static_cast<uint8_t>(n >> 8));
        out.push_back(static_cast<uint8_t>(n));
    }
    // Padding was decoded as zero bytes, which are dropped here: "TQ==" yields 77, 0, 0 and keeps
    // only 77.
    out.resize(out.size() - padding);
    return out;
}

}  // namespace platform::Cipher
