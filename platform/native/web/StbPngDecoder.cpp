/*
 * Turns PNG bytes into RGBA pixels in stages: the chunk list is walked and copied, the header is
 * read for the picture's size, and only then are the pixels decoded. Each stage can end the work
 * with an error text. stb_image is compiled into this file, so the allocation macros must stand
 * before its include to take effect. They route its requests through two functions that share one
 * counter, which a decode resets at its start.
 */
#include "platform/native/web/StbPngDecoder.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Every block the image library asks for is seen here; a request beyond
// any sound picture's needs is refused rather than made.
constexpr size_t MAX_REQUEST = 64u << 20;
size_t largest_request = 0;

void* StbAllocate(size_t bytes) {
    // Noted before the limit is tested, so a refused request counts too.
    largest_request = std::max(largest_request, bytes);
    return bytes > MAX_REQUEST ? nullptr : std::malloc(bytes);
}

void* StbReallocate(void* block, size_t bytes) {
    largest_request = std::max(largest_request, bytes);
    // A refusal leaves the old block allocated, as a failed realloc does, so the caller still has
    // to free it.
    return bytes > MAX_REQUEST ? nullptr : std::realloc(block, bytes);
}

}  // namespace

#define STBI_MALLOC(bytes) StbAllocate(bytes)
#define STBI_REALLOC(block, bytes) StbReallocate(block, bytes)
#define STBI_FREE(block) std::free(block)
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb_image.h>

#include <cstdint>
#include <cstring>

namespace platform {

namespace {

constexpr unsigned char SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr size_t CHUNK_FRAME = 12;  // length, type and check value around the data

uint32_t BigEndian(const std::string& bytes, size_t at) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
    // Read as unsigned so that bytes above 0x7F are not sign-extended; 00 00 01 00 gives 256.
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

}  // namespace

bool StbPngDecoder::CheckChunks(const std::string& bytes, std::string* checked, std::string* error) {
    if (bytes.size() < sizeof SIGNATURE || std::memcmp(bytes.data(), SIGNATURE, sizeof SIGNATURE) != 0) {
        *error = "not a PNG picture";
        return false;
    }
    checked->assign(bytes, 0, sizeof SIGNATURE);
    size_t at = sizeof SIGNATURE;
    while (at < bytes.size()) {
        // Must come before the length test: it makes the eight bytes of length and type readable
        // and keeps the subtraction there from wrapping below zero.
        if (bytes.size() - at < CHUNK_FRAME) {
            *error = "broken PNG: a chunk is cut short";
            return false;
        }
        const uint32_t length = BigEndian(bytes, at);
        // PNG lengths stop at 2^31 - 1; this one must also fit in what is left.
        if (length > 0x7FFFFFFFu || length > bytes.size() - at - CHUNK_FRAME) {
            *error = "broken PNG: a chunk of " + std::to_string(length) + " bytes runs past the end";
            return false;
        }
        const bool empty_data = length == 0 && bytes.compare(at + 4, 4, "IDAT") == 0;
        const bool end = bytes.compare(at + 4, 4, "IEND") == 0;
        if (!empty_data) checked->append(bytes, at, CHUNK_FRAME + length);
        // A first chunk at 8 with 13 data bytes puts the next one at 8 + 12 + 13 = 33.
        at += CHUNK_FRAME + length;
        // Whatever follows the end chunk is neither checked nor copied.
        if (end) break;
    }
    return true;
}

bool StbPngDecoder::Decode(const std::string& bytes, int max_side, int* width, int* height, std::vector<unsigned char>* rgba,
                           std::string* error) {
    largest_request = 0;
    std::string checked;
    if (!CheckChunks(bytes, &checked, error)) return false;
    const auto* data = reinterpret_cast<const stbi_uc*>(checked.data());
    const int size = static_cast<int>(checked.size());
    int channels = 0;
    // Reads the size without decoding pixels, so an oversized picture is refused before its pixel
    // buffer is requested.
    if (!stbi_info_from_memory(data, size, width, height, &channels)) {
        *error = std::string("unreadable PNG: ") + stbi_failure_reason();
        return false;
    }
    if (*width <= 0 || *height <= 0 || *width > max_side || *height > max_side) {
        *error = "picture of " + std::to_string(*width) + " x " + std::to_string(*height) + " is too large";
        return false;
    }
    stbi_set_flip_vertically_on_load(1);
    // The 4 asks for RGBA whatever the file holds; `channels` receives the file's own count.
    stbi_uc* decoded = stbi_load_from_memory(data, size, width, height, &channels, 4);
    if (!decoded) {
        *error = std::string("broken PNG: ") + stbi_failure_reason();
        return false;
    }
    rgba->assign(decoded, decoded + static_cast<size_t>(*width) * static_cast<size_t>(*height) * 4);
    stbi_image_free(decoded);
    return true;
}

size_t StbPngDecoder::LargestRequest() { return largest_request; }

}  // namespace platform
