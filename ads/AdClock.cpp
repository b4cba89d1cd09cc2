#include "ads/AdClock.h"

#include <chrono>

#include "platform/core/Time.h"

namespace Pebblin {

double AdClock::WallNow() {
    if (wall_clock) return wall_clock();
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

double AdClock::RunningTime() {
    if (running_clock) return running_clock();
    return platform::Time::time;
}

}  // namespace Pebblin
