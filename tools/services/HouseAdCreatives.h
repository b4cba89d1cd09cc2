// The own ad network's house ads as the server hands them out: a catalogue
// ("creatives.json": each creative's id, title, picture and click-through
// address) and the pictures it names, by file name. The shipped set is
// drawn here, so nothing binary lives in the tree.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace services_server {

struct HouseAds {
    std::string catalog;
    // File name under images/ -> PNG bytes (or anything a test wants served).
    std::map<std::string, std::string> images;
};

// Three small pictures of the publisher's other games, with titles and
// click-through addresses; drawn once per process.
const HouseAds& DrawnHouseAds();

// RGBA rows from the top; empty when libpng refuses.
std::string EncodePng(int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace services_server
