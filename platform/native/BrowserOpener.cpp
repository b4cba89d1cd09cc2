/*
 * Vets a web address and then opens it, either at once or through a callback handed to an
 * installed guard. Both routes end in one helper that records the call and picks the installed
 * opener or SDL. The guard and opener live in function-local statics, so either can be set before
 * anything else here has run.
 */
#include "platform/native/BrowserOpener.h"

#include <SDL.h>

#include <cctype>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/native/CallRecorder.h"

namespace platform {

namespace {

BrowserOpener::Opener& StandIn() {
    static BrowserOpener::Opener opener;
    return opener;
}

BrowserOpener::Guard& TheGuard() {
    static BrowserOpener::Guard guard;
    return guard;
}

bool OpenWithPlatform(const std::string& url);

// Recorded before any opener runs, so an entry does not prove a browser appeared. Behind a guard,
// the entry is made only when the guard runs its callback.
bool OpenNow(const std::string& url) {
    CallRecorder::Record("browser", "Open", {url});
    if (StandIn()) return StandIn()(url);
    return OpenWithPlatform(url);
}

// `prefix` must be lower case, since only `text` is lowered.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

// Only with a real window: a headless run has no one to show a browser to.
bool OpenWithPlatform(const std::string& url) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) return false;
    return SDL_OpenURL(url.c_str()) == 0;
}

}  // namespace

bool BrowserOpener::IsWebAddress(std::string_view url) {
    if (url.size() > MAX_ADDRESS_LENGTH) return false;
    size_t rest;
    if (StartsWithNoCase(url, "https://"))
        rest = 8;
    else if (StartsWithNoCase(url, "http://"))
        rest = 7;
    else
        return false;
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
    const size_t end = url.find_first_of("/?#", rest);
    std::string_view authority = url.substr(rest, end == std::string_view::npos ? std::string_view::npos : end - rest);
    if (authority.empty() || authority.front() == '.' || authority.front() == '-' || authority.front() == ':') return false;
    // User names ("user@host") and bracketed IPv6 hosts fail here.
    for (char c : authority)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != ':') return false;
    return true;
}

bool BrowserOpener::Open(const std::string& url) {
    if (!IsWebAddress(url)) {
        Log::Warning("Browser: not a web address, not opened: " + url.substr(0, 200));
        return false;
    }
    if (TheGuard()) {
        // The address is captured by value because the guard may call back after Open has
        // returned.
        TheGuard()([url] { OpenNow(url); });
        return true;
    }
    return OpenNow(url);
}

void BrowserOpener::SetGuard(Guard guard) { TheGuard() = std::move(guard); }

void BrowserOpener::SetOpener(Opener opener) { StandIn() = std::move(opener); }

}  // namespace platform
