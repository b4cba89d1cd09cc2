// The two clocks of the ad layer: real time (how long an ad was on screen,
// which decides whether it counts as watched) and the engine's running time
// (how long a load took). Real time is the system's monotonic clock: a
// player setting the device's date or time, or the network correcting it,
// moves it neither back nor forward. Only differences in seconds matter.
// Tests replace either with a manual clock.
#pragma once

#include <functional>

namespace Pebblin {

class AdClock {
public:
    // Seconds; null: the monotonic clock / the engine's time.
    static inline std::function<double()> real_clock;
    static inline std::function<double()> running_clock;

    static double RealNow();
    static double RunningTime();
};

}  // namespace Pebblin
