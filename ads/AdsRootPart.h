// The ad services as a part of the services root: started after the
// configuration and the A/B tests, stepped after the native callbacks, told
// of app pauses; a full-screen ad covers the game with the root's overlay.
// They take the player's privacy answers too.
#pragma once

namespace Pebblin {

struct AdsRootPart {
    static void Join();
};

}  // namespace Pebblin
