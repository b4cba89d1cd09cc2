// The own ad network's house ads from the server: whatever catalogue comes,
// every creative kept has a file-safe id, an https picture and a
// click-through that is empty or a web address, and its text reads back the
// same; whatever picture bytes come, they decode into a texture of a size
// within the bound or are refused with a reason.
#include "fuzz/FuzzTargets.h"

#include "platform/core/Log.h"
#include "platform/native/BrowserOpener.h"
#include "platform/native/HouseAdCreative.h"
#include "platform/native/HouseAdPicture.h"
#include "platform/render/Texture.h"

namespace slidehaul_fuzz {

int FuzzHouseAdCatalog(const uint8_t* data, size_t size) {
    platform::Log::SetEcho(false);
    using platform::HouseAdCreative;
    std::vector<HouseAdCreative> creatives;
    std::string error;
    if (!HouseAdCreative::ParseCatalog(AsText(data, size), "https://127.0.0.1:8443/house-ads/creatives.json", &creatives, &error)) {
        if (error.empty() || !creatives.empty()) FuzzFail("a refused catalogue without a reason, or with creatives");
        return 0;
    }
    if (creatives.size() > HouseAdCreative::MAX_CREATIVES) FuzzFail("more creatives than the bound");
    for (const HouseAdCreative& c : creatives) {
        if (c.id.empty() || c.id.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_-") != std::string::npos)
            FuzzFail("a kept id that could name another file: " + c.id);
        if (c.image_url.rfind("https://", 0) != 0 || !platform::BrowserOpener::IsWebAddress(c.image_url))
            FuzzFail("a kept picture address that is not https: " + c.image_url);
        if (!c.click_url.empty() && !platform::BrowserOpener::IsWebAddress(c.click_url))
            FuzzFail("a kept click-through that is no web address: " + c.click_url);
    }
    std::vector<HouseAdCreative> again;
    if (!HouseAdCreative::ParseCatalog(HouseAdCreative::CatalogText(creatives), "", &again, &error) || again != creatives)
        FuzzFail("a catalogue's own text does not read back the same");
    return 0;
}

int FuzzHouseAdPicture(const uint8_t* data, size_t size) {
    platform::Log::SetEcho(false);
    std::string error;
    const bool decoded = platform::HouseAdPicture::Decode(AsText(data, size), "house_ad/fuzz", &error);
    platform::Texture* t = platform::Texture::Find("house_ad/fuzz");
    if (!decoded) {
        if (error.empty() || t) FuzzFail("a refused picture without a reason, or with a texture");
        return 0;
    }
    if (!t || t->width < 1 || t->height < 1 || t->width > platform::HouseAdPicture::MAX_SIDE ||
        t->height > platform::HouseAdPicture::MAX_SIDE || t->pixels.size() != static_cast<size_t>(t->width) * t->height * 4)
        FuzzFail("a decoded picture outside its bound");
    platform::Texture::Remove("house_ad/fuzz");
    return 0;
}

}  // namespace slidehaul_fuzz
