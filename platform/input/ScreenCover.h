// What covers the driving view right now: pop-ups, panels, the showroom, a
// cinematic, the quit prompt, an ad. Each cover registers itself while it is
// up (a ScreenCoverMark component on a panel's object does it while the
// object is active); the on-screen stick hides and ignores presses while
// anything is registered.
#pragma once

#include <cstddef>

namespace platform {

class ScreenCover {
public:
    // Registering twice or removing what is not registered changes nothing.
    static void Add(const void* cover);
    static void Remove(const void* cover);
    static bool Any();
    static size_t Count();
    static void Clear();
};

}  // namespace platform
