// A house ad's picture: PNG bytes from the server or the cache, checked and
// decoded into a named texture the ad views draw.
#pragma once

#include <cstddef>
#include <string>

namespace platform {

class HouseAdPicture {
public:
    static constexpr size_t MAX_BYTES = 512 * 1024;
    static constexpr int MAX_SIDE = 1024;

    // Makes (or replaces) the texture; false, with `error`, for bytes over
    // the limit, anything that is not a PNG, a picture larger than MAX_SIDE
    // either way or one that does not decode whole.
    static bool Decode(const std::string& bytes, const std::string& texture_name, std::string* error);
};

}  // namespace platform
