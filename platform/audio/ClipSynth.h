// The game's sound clips, synthesised at start so no sound files ship:
// puzzle sounds (slide, bump, break, bell), the truck (arriving, leaving,
// engine loops), rewards (coins, stars, fanfare) and UI clicks. Each is
// registered with Audio under its name; back ends read the samples here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class ClipSynth {
public:
    static constexpr int SAMPLE_RATE = 44100;

    // Registers every clip with Audio (name and length). Safe to call again.
    static void RegisterAll();
    static std::vector<std::string> Names();
    // Mono 16-bit samples of a clip; null for an unknown name.
    static const std::vector<int16_t>* Samples(const std::string& name);
    // True for the engine loops, which are made to repeat without a click.
    static bool IsLoop(const std::string& name);
    // A clip as a mono 16-bit PCM WAV file; false (and why) when it cannot be written.
    static bool WriteWav(const std::string& name, const std::string& path, std::string& error);
    // Every clip as DIR/NAME.wav (DIR is made when missing); the number written, -1 on failure.
    static int WriteAll(const std::string& dir, std::string& error);
};

}  // namespace platform
