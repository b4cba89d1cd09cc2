/*
 * Compares an address with three schemes, then passes it to SDL, or only logs it when SDL has no
 * real display.
 */
#include "platform/ui/SystemBrowser.h"

#include <cstring>

#include <SDL.h>

#include "platform/core/Log.h"

namespace platform {

bool SystemBrowser::Openable(const std::string& url) {
    // rfind from position 0 can match only at the start, so this is a case-sensitive prefix test.
    // A scheme with nothing after it is refused.
    for (const char* scheme : {"https://", "http://", "file://"})
        if (url.rfind(scheme, 0) == 0 && url.size() > std::strlen(scheme)) return true;
    return false;
}

void SystemBrowser::Open(const std::string& url, const BrowserOptions&) {
    if (!Openable(url)) {
        Log::Warning("Browser view: not a web or file address, not opened: " + url);
        return;
    }
    const char* driver = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetCurrentVideoDriver() : nullptr;
    if (!driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) {
        Log::Info("Browser view (no display): " + url);
        return;
    }
    if (SDL_OpenURL(url.c_str()) != 0) Log::Warning(std::string("Browser view: could not open the page: ") + SDL_GetError());
}

}  // namespace platform
