/*
 * Draws come from one process-wide 64-bit Mersenne Twister, which pinning and unpinning reseed in
 * place. Range is built on Value, so a test source steers both and bypasses any pin.
 */
#include "services/ServiceRandom.h"

#include <algorithm>
#include <random>

namespace Pebblin {

namespace {
std::function<double()> test_source;

std::mt19937_64& Engine() {
    static std::mt19937_64 engine{std::random_device{}()};
    return engine;
}

uint64_t DeviceSeed() {
    std::random_device device;
    return (static_cast<uint64_t>(device()) << 32) ^ device();
}
}  // namespace

double ServiceRandom::Value() {
    if (test_source) return test_source();
    return std::uniform_real_distribution<double>(0.0, 1.0)(Engine());
}

int ServiceRandom::Range(int low, int high) {
    if (high <= low) return low;
    const int span = high - low;
    // Range(2, 6) with a draw of 0.5 gives 2 + 2 = 4; the min holds a draw of 1.0 to 5.
    return low + std::min(span - 1, static_cast<int>(Value() * span));
}

void ServiceRandom::Pin(uint64_t seed) { Engine().seed(seed); }

void ServiceRandom::Unpin() { Engine().seed(DeviceSeed()); }

void ServiceRandom::SetSourceForTests(std::function<double()> source) { test_source = std::move(source); }

}  // namespace Pebblin
