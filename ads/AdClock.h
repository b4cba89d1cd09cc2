// The two clocks of the ad layer: the wall clock (how long an ad was on
// screen) and the engine's running time (how long a load took). Only
// differences in seconds matter. Tests replace either with a manual clock.
#pragma once

#include <functional>

namespace Pebblin {

class AdClock {
public:
    // Seconds; null: the system clock / the engine's time.
    static inline std::function<double()> wall_clock;
    static inline std::function<double()> running_clock;

    static double WallNow();
    static double RunningTime();
};

}  // namespace Pebblin
