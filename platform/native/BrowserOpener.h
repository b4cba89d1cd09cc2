// Opens a web address in the player's browser: the click-through of an ad.
// Only http and https addresses with a plain host are accepted; the address
// goes to the platform's own opener as one argument, never through a shell.
// Without a window (headless runs, tests) nothing is opened; every accepted
// address is recorded ("browser", "Open") either way. A guard installed by
// the game (the parental question) stands before every opening: the
// address opens only when the guard lets it.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

class BrowserOpener {
public:
    using Opener = std::function<bool(const std::string& url)>;
    // Calls `open` once the opening may go ahead, or never.
    using Guard = std::function<void(std::function<void()> open)>;

    static constexpr size_t MAX_ADDRESS_LENGTH = 2048;

    // "http://" or "https://" (any case), a host of letters, digits, dots and
    // dashes with an optional port, then anything without spaces or control
    // characters.
    static bool IsWebAddress(std::string_view url);
    // False, with a log line, for an address that is not one, or when the
    // opener fails. With a guard, the address is handed to it and true means
    // only that it was accepted.
    static bool Open(const std::string& url);
    // None: addresses open at once.
    static void SetGuard(Guard guard);
    // A stand-in for the platform's opener (tests); none restores it.
    static void SetOpener(Opener opener);
};

}  // namespace platform
