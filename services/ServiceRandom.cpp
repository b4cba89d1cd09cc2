/*
 * Draws come from one engine, seeded on the first call that needs it and then reused, unless a
 * test source is set.
 */
#include "services/ServiceRandom.h"

#include <random>

namespace Pebblin {

namespace {
std::function<double()> test_source;
}

double ServiceRandom::Value() {
    if (test_source) return test_source();
    static std::mt19937_64 engine{std::random_device{}()};
    return std::uniform_real_distribution<double>(0.0, 1.0)(engine);
}

void ServiceRandom::SetSourceForTests(std::function<double()> source) { test_source = std::move(source); }

}  // namespace Pebblin
