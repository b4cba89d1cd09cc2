// Uniform draws for the services' decisions (A/B test assignment, analytics
// sampling, the parental gate's questions, ad fill draws). They come from
// the device's entropy, not from the game's seeded stream, so that installs
// decide independently of each other; a scenario run pins them to a seed so
// that it plays the same every time.
#pragma once

#include <cstdint>
#include <functional>

namespace Pebblin {

class ServiceRandom {
public:
    static double Value();
    // An integer in [low, high); low when the range is empty.
    static int Range(int low, int high);
    // Draws from a stream seeded with `seed` from now on.
    static void Pin(uint64_t seed);
    // Back to the device's entropy, in a stream of its own (a fresh install).
    static void Unpin();
    // Replaces the source; an empty function restores the device's.
    static void SetSourceForTests(std::function<double()> source);
};

}  // namespace Pebblin
