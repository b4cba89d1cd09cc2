// The player's open-world group, kept in the saved data as "test_driving":
// "none" until a first launch puts the player in "on"; a stored "off" keeps
// the open world off on every launch.
#pragma once

#include <string>

namespace levelflow {

class DrivingGroup {
public:
    static constexpr const char* TEST_DRIVING_KEY = "test_driving";
    static constexpr const char* NONE = "none";
    static constexpr const char* ON = "on";
    static constexpr const char* OFF = "off";

    // Reads the stored group (storing "on" when there is none yet) and sets
    // GameConfig::driving_off from it. `forced_off` (no area maps in the
    // content, a tester's setting) turns the open world off for this run
    // without changing the stored group. Answers driving_off.
    static bool Decide(bool forced_off = false);
};

}  // namespace levelflow
