/*
 * Returns each clock from its replaceable function when one is set, otherwise from the steady
 * clock or the engine's time.
 */
#include "ads/AdClock.h"

#include <chrono>

#include "platform/core/Time.h"

namespace Pebblin {

double AdClock::RealNow() {
    if (real_clock) return real_clock();
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

double AdClock::RunningTime() {
    if (running_clock) return running_clock();
    return platform::Time::time;
}

}  // namespace Pebblin
