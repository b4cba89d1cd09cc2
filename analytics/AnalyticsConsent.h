// Holds what analytics would send while the game waits for the player's
// privacy answers. The game asks for the wait where the ad layer does
// (before the services start); until the answers are stored, every web
// request and kit call of the analytics clients is kept here in the order it
// was made, and all of them go out, in that order, once the answers are in.
// A returning player's stored answers release everything at once. Static,
// main thread only.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>

namespace Pebblin {

class AnalyticsConsent {
public:
    // Calls held beyond this many drop the oldest, so a launch whose answers
    // never come cannot grow the hold without end.
    static constexpr size_t MAX_HELD = 500;
    static constexpr const char* PRIVACY_SETTINGS_COLLECTED = "privacy_settings_collected";
    static constexpr const char* SHOW_PRIVACY_POPUP = "show_privacy_popup";

    // From now on nothing leaves before the answers are stored.
    static void WaitForAnswers();
    // Whether analytics may send now: no wait was asked for, or the answers
    // are stored ("privacy_settings_collected" 1, or "show_privacy_popup" 0).
    static bool Allowed();
    // Runs `send` now when allowed (after everything held), else holds it.
    static void Deliver(std::function<void()> send);
    // The per-frame step: releases the held calls once allowed.
    static void Update();
    static size_t Held() { return held.size(); }
    static size_t Dropped() { return dropped; }
    // No wait, nothing held (a new launch, tests).
    static void Reset();

private:
    static void Flush();

    static inline bool waiting = false;
    static inline bool answered = false;
    static inline size_t dropped = 0;
    static inline std::deque<std::function<void()>> held;
};

}  // namespace Pebblin
