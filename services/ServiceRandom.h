// Uniform draws in [0, 1) for per-install decisions (A/B test assignment,
// analytics sampling). They come from the device's entropy, not from the
// game's seeded stream, so that installs decide independently of each other.
#pragma once

#include <functional>

namespace Pebblin {

class ServiceRandom {
public:
    static double Value();
    // Replaces the source; an empty function restores the device's.
    static void SetSourceForTests(std::function<double()> source);
};

}  // namespace Pebblin
