// Messages from native code to the game, delivered on the main thread. Native
// libraries may post from any thread; Drain runs them, in the order posted,
// once per frame. While a native full-screen view covers the game the queue
// is held, and what arrived meanwhile is delivered when it lifts.
#pragma once

#include <cstddef>
#include <functional>

namespace platform {

class MainThreadQueue {
public:
    using Message = std::function<void()>;

    // Beyond this many waiting messages the oldest are dropped: a game that
    // stopped draining must not grow without end.
    static constexpr size_t MAX_PENDING = 10000;

    static void Post(Message message);
    // Runs every message posted before the call; messages posted while it
    // runs wait for the next drain. Does nothing while held.
    static void Drain();
    static void Hold(bool held);
    static bool Held();
    static size_t Pending();
    static size_t DroppedCount();
    static void Clear();
};

}  // namespace platform
