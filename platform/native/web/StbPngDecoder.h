// PNG bytes into 8-bit RGBA rows, bottom row first, through stb_image: the
// decoder of builds without libpng. The chunk list is checked before the
// image library sees it: a chunk whose length runs past the end of the
// bytes is refused (the library would first grow its buffer to that
// length), and empty image-data chunks are left out (the library copies
// from them with no buffer yet).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace platform {

class StbPngDecoder {
public:
    // False, with `error`, for bytes that are no PNG, a broken chunk list,
    // a picture wider or taller than `max_side`, or one that does not
    // decode whole.
    static bool Decode(const std::string& bytes, int max_side, int* width, int* height, std::vector<unsigned char>* rgba,
                       std::string* error);
    // The bytes with every chunk inside them and no empty image-data chunk;
    // false, with `error`, when a chunk's length runs past the end.
    // The largest block the image library asked for in the last Decode.
    static size_t LargestRequest();
    static bool CheckChunks(const std::string& bytes, std::string* checked, std::string* error);
};

}  // namespace platform
