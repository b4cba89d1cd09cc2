// One house ad of the own network: a picture, a title and a click-through
// address, as the server's catalogue names them. The catalogue is outside
// input: ParseCatalog keeps only creatives whose every field checks out.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct HouseAdCreative {
    static constexpr size_t MAX_CATALOG_BYTES = 64 * 1024;
    static constexpr size_t MAX_CREATIVES = 8;
    static constexpr size_t MAX_ID_LENGTH = 48;
    static constexpr size_t MAX_TITLE_LENGTH = 60;

    // Lower-case letters, digits, '_' and '-': it names the picture's file.
    std::string id;
    std::string title;
    // An absolute https address.
    std::string image_url;
    // An http(s) address, or empty: the ad opens nothing when pressed.
    std::string click_url;

    bool operator==(const HouseAdCreative&) const = default;

    // {"creatives": [{"id", "title", "image", "click_url"}, ...]}. "image" is
    // an https address or a plain relative path (no "..", no query),
    // resolved against the catalogue's own address. A creative with a bad id,
    // title or image is left out, a bad click-through address is dropped
    // (the creative stays, pressing it opens nothing); each is told in
    // `problems`. False, with `error`, when the text is no catalogue at all.
    static bool ParseCatalog(std::string_view text, const std::string& catalog_url, std::vector<HouseAdCreative>* out,
                             std::string* error, std::vector<std::string>* problems = nullptr);
    // The catalogue form of these creatives, with absolute image addresses.
    static std::string CatalogText(const std::vector<HouseAdCreative>& creatives);
};

}  // namespace platform
