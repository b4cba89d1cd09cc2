// The seedable random source of the game. One stream per process so that a
// headless run with a given seed replays exactly.
#pragma once

#include <cstdint>
#include <random>

namespace platform {

class Random {
public:
    static void Seed(uint32_t seed) { Engine() = std::mt19937(seed); }
    // Integer in [min, max) (max excluded); min when the range is empty.
    static int Range(int min, int max) {
        if (max <= min) return min;
        return min + static_cast<int>(Engine()() % static_cast<uint32_t>(max - min));
    }
    // Float in [min, max] (both included).
    static float Range(float min, float max) { return min + (max - min) * Value(); }
    static float Value() { return static_cast<float>(Engine()() >> 8) / static_cast<float>(0xFFFFFF); }

private:
    static std::mt19937& Engine() {
        static std::mt19937 engine(12345u);
        return engine;
    }
};

}  // namespace platform
