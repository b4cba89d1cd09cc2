/*
 * Builds the sound clips from sine tones and filtered noise, and hands them out as 16-bit samples
 * or WAV files. One table gives each clip's loop flag, length and recipe; registering reads the
 * table without running a recipe. The first request for a clip's samples runs its recipe, fits the
 * result to the stated length, limits its peak and caches it. Back ends and the WAV writer both go
 * through that step, so they get identical samples.
 */
#include "platform/audio/ClipSynth.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "platform/audio/Audio.h"

namespace platform {

namespace {

constexpr float TAU = 6.28318530718f;
constexpr float RATE = static_cast<float>(ClipSynth::SAMPLE_RATE);

// A pseudo-random generator that relies on 32-bit wrap-around. The top 24 bits are scaled to the
// range from -1 up to just below 1: a shifted value of 12582912 gives 1.5 - 1 = 0.5. The same seed
// repeats the same noise, so a clip comes out alike on every run.
struct Noise {
    uint32_t state = 0x12345678u;
    float Next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
    }
};

using Wave = std::vector<float>;

// Rounds down to whole samples: 0.5 s gives 22050.
size_t SampleCount(float seconds) { return static_cast<size_t>(seconds * RATE); }

Wave Silence(float seconds) { return Wave(SampleCount(seconds), 0.0f); }

float Envelope(float t, float attack, float length) {
    if (t < attack) return t / attack;
    return std::max(0.0f, 1.0f - (t - attack) / std::max(length - attack, 1e-4f));
}

// A tone with a falling exponential decay; freq may glide linearly.
void AddTone(Wave& w, float start, float length, float f0, float f1, float amp, float decay, float harmonics = 0.0f) {
    // The phase is summed sample by sample, so a gliding frequency bends the tone smoothly; taking
    // the sine of the current frequency times t would make the pitch run past f1.
    float phase = 0;
    size_t a = static_cast<size_t>(start * RATE), n = static_cast<size_t>(length * RATE);
    // Whatever reaches beyond the end of the wave is cut off; the wave is not made longer.
    for (size_t i = 0; i < n && a + i < w.size(); ++i) {
        float t = static_cast<float>(i) / RATE;
        float f = f0 + (f1 - f0) * (t / length);
        phase += TAU * f / RATE;
        // The harmonics argument adds the second harmonic at half its value and the third at a
        // quarter: 0.6 gives 0.3 and 0.15 of the base tone.
        float s = std::sin(phase) + harmonics * std::sin(2 * phase) * 0.5f + harmonics * std::sin(3 * phase) * 0.25f;
        // Besides the decay, the tone ramps up over the first 2.5 ms (1/400 s) and down over the
        // last 5 ms (1/200 s), so it neither starts nor ends with a click.
        float env = std::exp(-t * decay) * std::min(1.0f, t * 400.0f) * std::min(1.0f, (length - t) * 200.0f);
        w[a + i] += s * amp * env;
    }
}

// Noise through a one-pole low-pass whose cut-off glides.
void AddNoise(Wave& w, float start, float length, float cut0, float cut1, float amp, float attack, uint32_t seed) {
    Noise noise{seed};
    float y = 0;
    size_t a = static_cast<size_t>(start * RATE), n = static_cast<size_t>(length * RATE);
    for (size_t i = 0; i < n && a + i < w.size(); ++i) {
        float t = static_cast<float>(i) / RATE;
        float cut = cut0 + (cut1 - cut0) * (t / length);
        // The share of the way y moves towards the new noise value in one sample. A cut-off of
        // 2500 Hz gives 1 - exp(-0.356), about 0.30; a lower cut-off gives a smaller share and a
        // duller sound.
        float k = 1.0f - std::exp(-TAU * cut / RATE);
        y += (noise.Next() - y) * k;
        w[a + i] += y * amp * Envelope(t, attack, length);
    }
}

// Engine rumble: pulses at the firing rate with a low body. Frequencies are
// whole cycles per clip so the loop repeats seamlessly.
Wave Engine(float seconds, float rate, float body, float amp) {
    Wave w = Silence(seconds);
    Noise noise{99};
    float y = 0;
    for (size_t i = 0; i < w.size(); ++i) {
        float t = static_cast<float>(i) / RATE;
        // The sixth power narrows the sine into short beats: the peak stays 1, while the midpoint
        // falls from 0.5 to about 0.016.
        float pulse = std::pow(0.5f + 0.5f * std::sin(TAU * rate * t), 6.0f);
        y += (noise.Next() - y) * 0.08f;
        // The body tone keeps at least half its strength between beats, while the noise is heard
        // almost only within them.
        w[i] = amp * (0.6f * std::sin(TAU * body * t) * (0.5f + 0.5f * pulse) + 0.8f * y * pulse);
    }
    return w;
}

// Unlike AddTone and AddNoise, this lengthens the target when the added wave reaches past its end.
void Mix(Wave& into, const Wave& w, float start, float gain) {
    size_t a = static_cast<size_t>(start * RATE);
    if (into.size() < a + w.size()) into.resize(a + w.size(), 0.0f);
    for (size_t i = 0; i < w.size(); ++i) into[a + i] += w[i] * gain;
}

// Straight ramps at both ends, multiplied together where they overlap. With a fade-in of 0.5 s,
// which is 22050 samples, sample 11025 is halved. A fade-in of 0 skips its branch, so nothing is
// divided by zero.
void Fade(Wave& w, float in_seconds, float out_seconds) {
    size_t in = static_cast<size_t>(in_seconds * RATE), out = static_cast<size_t>(out_seconds * RATE);
    for (size_t i = 0; i < w.size(); ++i) {
        float g = 1;
        if (i < in) g *= static_cast<float>(i) / static_cast<float>(in);
        if (i + out > w.size()) g *= static_cast<float>(w.size() - i) / static_cast<float>(std::max<size_t>(out, 1));
        w[i] *= g;
    }
}

// Notes start one step apart and may ring into each other. For flying_coin, four notes 0.08 s
// apart start at 0 to 0.24 s, and the last ends at 0.44 s, inside its 0.5 s clip.
void Notes(Wave& w, const std::vector<float>& freqs, float step, float length, float amp) {
    for (size_t i = 0; i < freqs.size(); ++i) AddTone(w, step * static_cast<float>(i), length, freqs[i], freqs[i], amp, 6.0f, 0.3f);
}

// The background tune: eight bars of a soft pentatonic melody over a walking
// bass at 120 beats a minute. Every note has died away before the clip ends,
// so the loop repeats without a seam.
Wave Theme() {
    constexpr float BEAT = 0.5f;
    // 32 beats of half a second make 16 s, the length the music_theme entry must state; Samples
    // would otherwise cut the tune or pad it with silence.
    constexpr float SECONDS = 32 * BEAT;
    Wave w = Silence(SECONDS);
    // Twelve semitones double the frequency: 3 above A4 gives 440 x 2^0.25, about 523 Hz.
    auto hz = [](int semitones_from_a4) { return 440.0f * std::pow(2.0f, static_cast<float>(semitones_from_a4) / 12.0f); };
    // C major pentatonic around C5; -99 is a rest.
    const int C5 = 3, D5 = 5, E5 = 7, G5 = 10, A5 = 12, C6 = 15, REST = -99;
    const int melody[32] = {E5, G5, A5, G5, E5, D5, C5, REST, D5, E5, G5, E5, D5, C5, D5, REST,
                            E5, G5, A5, C6, A5, G5, E5, REST, D5, E5, D5, C5, D5, C5, C5, REST};
    for (int i = 0; i < 32; ++i)
        if (melody[i] != REST) AddTone(w, BEAT * static_cast<float>(i), BEAT * 0.95f, hz(melody[i]), hz(melody[i]), 0.16f, 4.0f, 0.2f);
    const int C3 = -21, G2 = -26, A2 = -24, F2 = -28;
    const int bass[16] = {C3, G2, A2, G2, F2, C3, G2, G2, C3, G2, A2, G2, F2, G2, C3, C3};
    // Each bass note spans two beats. The last starts at 15 s and lasts 0.95 s, so it is over
    // before the loop point at 16 s.
    for (int i = 0; i < 16; ++i) AddTone(w, 2 * BEAT * static_cast<float>(i), 2 * BEAT * 0.95f, hz(bass[i]), hz(bass[i]), 0.14f, 2.0f, 0.1f);
    return w;
}

// One clip's entry. The length is stated beside the recipe so that registering can stay cheap;
// Samples forces the two to agree.
struct Def {
    bool loop;
    float seconds;  // the length make() gives, so a clip is known without making it
    std::function<Wave()> make;
};

const std::map<std::string, Def>& Defs() {
    static const std::map<std::string, Def> defs = {
        {"slide", {false, 0.32f, [] { Wave w = Silence(0.32f); AddNoise(w, 0, 0.32f, 2500, 500, 0.55f, 0.04f, 1); AddTone(w, 0, 0.3f, 320, 180, 0.15f, 8); return w; }}},
        {"land", {false, 0.18f, [] { Wave w = Silence(0.18f); AddTone(w, 0, 0.18f, 190, 95, 0.7f, 22); AddNoise(w, 0, 0.08f, 900, 300, 0.35f, 0.003f, 3); return w; }}},
        {"bump", {false, 0.22f, [] { Wave w = Silence(0.22f); AddTone(w, 0, 0.22f, 120, 60, 0.8f, 18); AddNoise(w, 0, 0.05f, 1800, 600, 0.3f, 0.002f, 2); return w; }}},
        {"break", {false, 0.5f, [] {
             Wave w = Silence(0.5f);
             AddNoise(w, 0, 0.45f, 6000, 1200, 0.6f, 0.003f, 3);
             // Six short bursts starting 0.04 s apart, from 0.03 to 0.23 s. Each has its own seed,
             // so they do not repeat the same noise.
             for (int k = 0; k < 6; ++k) AddNoise(w, 0.04f * static_cast<float>(k) + 0.03f, 0.05f, 4000, 2000, 0.35f, 0.002f, 10u + static_cast<uint32_t>(k));
             AddTone(w, 0, 0.2f, 150, 80, 0.4f, 20);
             return w;
         }}},
        {"bell", {false, 1.4f, [] {
             Wave w = Silence(1.4f);
             // Together the four partials can reach at most 0.76, below the 0.9 at which Samples
             // starts turning a clip down.
             for (auto [f, a] : std::vector<std::pair<float, float>>{{880, 0.4f}, {1760, 0.18f}, {2640, 0.1f}, {1245, 0.08f}}) AddTone(w, 0, 1.4f, f, f, a, 3.0f);
             return w;
         }}},
        {"coin", {false, 0.3f, [] { Wave w = Silence(0.3f); AddTone(w, 0, 0.08f, 988, 988, 0.35f, 4, 0.6f); AddTone(w, 0.07f, 0.23f, 1319, 1319, 0.35f, 9, 0.6f); return w; }}},
        {"collect_coin", {false, 0.25f, [] { Wave w = Silence(0.25f); AddTone(w, 0, 0.25f, 1568, 1568, 0.3f, 12, 0.5f); AddTone(w, 0, 0.25f, 2093, 2093, 0.12f, 14); return w; }}},
        {"flying_coin", {false, 0.5f, [] { Wave w = Silence(0.5f); Notes(w, {1047, 1319, 1568, 2093}, 0.08f, 0.2f, 0.25f); return w; }}},
        {"star", {false, 0.8f, [] { Wave w = Silence(0.8f); Notes(w, {1047, 1319, 1568, 2093, 2637}, 0.09f, 0.35f, 0.25f); AddNoise(w, 0, 0.6f, 9000, 5000, 0.05f, 0.01f, 5); return w; }}},
        {"win", {false, 1.3f, [] { Wave w = Silence(1.3f); Notes(w, {523, 659, 784, 1047}, 0.14f, 0.3f, 0.3f); AddTone(w, 0.56f, 0.7f, 1047, 1047, 0.3f, 3, 0.4f); AddTone(w, 0.56f, 0.7f, 1319, 1319, 0.2f, 3); return w; }}},
        {"click", {false, 0.06f, [] { Wave w = Silence(0.06f); AddTone(w, 0, 0.06f, 1800, 1200, 0.35f, 60); return w; }}},
        {"count", {true, 0.5f, [] { Wave w = Silence(0.5f); for (int k = 0; k < 5; ++k) AddTone(w, 0.1f * static_cast<float>(k), 0.05f, 2200, 2200, 0.2f, 70); return w; }}},
        {"intro", {false, 2.2f, [] { Wave w = Silence(2.2f); Notes(w, {392, 523, 659, 784, 659, 784}, 0.2f, 0.45f, 0.25f); AddTone(w, 1.2f, 1.0f, 1047, 1047, 0.25f, 2.5f, 0.4f); return w; }}},
        {"music_theme", {true, 16.0f, [] { return Theme(); }}},
        {"truck_idle", {true, 1.0f, [] { return Engine(1.0f, 18, 55, 0.35f); }}},
        {"truck_drive", {true, 1.0f, [] { return Engine(1.0f, 32, 82, 0.4f); }}},
        {"truck_stop", {false, 0.8f, [] {
             Wave w = Silence(0.8f);
             Wave e = Engine(0.8f, 30, 80, 0.35f);
             // The engine is faded in a wave of its own, from 0.1 s on, so the noise added
             // afterwards keeps its own shape.
             Fade(e, 0.0f, 0.7f);
             Mix(w, e, 0, 1);
             AddNoise(w, 0.1f, 0.4f, 3000, 1500, 0.2f, 0.02f, 7);
             return w;
         }}},
        {"truck_comes", {false, 1.6f, [] {
             Wave w = Engine(1.6f, 24, 70, 0.35f);
             // The fade comes before the two tones are added. It covers the last 0.3 s, from 1.3 s
             // on, and would otherwise weaken the second tone, which sounds until 1.5 s.
             Fade(w, 0.5f, 0.3f);
             AddTone(w, 1.0f, 0.18f, 466, 466, 0.3f, 1, 0.8f);
             AddTone(w, 1.25f, 0.25f, 466, 466, 0.3f, 1, 0.8f);
             return w;
         }}},
        {"truck_exit", {false, 1.6f, [] {
             Wave w = Silence(1.6f);
             AddTone(w, 0, 0.15f, 523, 523, 0.3f, 1, 0.8f);
             Wave e = Engine(1.6f, 34, 85, 0.4f);
             // The engine fades out over the last 1.2 s, so it starts to weaken 0.4 s into the
             // clip.
             Fade(e, 0.1f, 1.2f);
             Mix(w, e, 0, 1);
             return w;
         }}},
    };
    return defs;
}

// A std::map keeps its entries in place as others are added, so the pointers that Samples gives
// out stay good.
std::map<std::string, std::vector<int16_t>>& Cache() {
    static std::map<std::string, std::vector<int16_t>> cache;
    return cache;
}

}  // namespace

// The length is worked out from whole samples, so it matches exactly what Samples delivers.
void ClipSynth::RegisterAll() {
    // Names and lengths only: the samples are made when a back end asks.
    for (auto& [name, def] : Defs()) Audio::RegisterClip({name, static_cast<float>(SampleCount(def.seconds)) / RATE});
}

std::vector<std::string> ClipSynth::Names() {
    std::vector<std::string> out;
    for (auto& [name, def] : Defs()) out.push_back(name);
    return out;
}

const std::vector<int16_t>* ClipSynth::Samples(const std::string& name) {
    auto& cache = Cache();
    if (auto it = cache.find(name); it != cache.end()) return &it->second;
    auto d = Defs().find(name);
    if (d == Defs().end()) return nullptr;
    Wave w = d->second.make();
    w.resize(SampleCount(d->second.seconds), 0.0f);  // exactly the length registered
    float peak = 1e-6f;
    for (float s : w) peak = std::max(peak, std::fabs(s));
    // Loud clips are only turned down, never up: a peak of 1.5 gives a gain of 0.6, while a clip
    // peaking at 0.3 keeps its level.
    float gain = peak > 0.9f ? 0.9f / peak : 1.0f;
    std::vector<int16_t> out(w.size());
    // Full scale is 32000, a little under the 16-bit limit, so a peak of 0.9 becomes 28800.
    for (size_t i = 0; i < w.size(); ++i) out[i] = static_cast<int16_t>(std::lround(std::clamp(w[i] * gain, -1.0f, 1.0f) * 32000.0f));
    return &cache.emplace(name, std::move(out)).first->second;
}

namespace {
// WAV files are little-endian. Writing byte by byte gives that order on any machine: 44100, which
// is 0xAC44, goes out as 44 AC.
void Put16(std::ostream& out, uint32_t v) {
    const char b[2] = {static_cast<char>(v & 0xff), static_cast<char>((v >> 8) & 0xff)};
    out.write(b, 2);
}
void Put32(std::ostream& out, uint32_t v) {
    Put16(out, v & 0xffff);
    Put16(out, v >> 16);
}
}  // namespace

bool ClipSynth::WriteWav(const std::string& name, const std::string& path, std::string& error) {
    const std::vector<int16_t>* samples = Samples(name);
    if (!samples) {
        error = "no clip named " + name;
        return false;
    }
    std::ofstream out(path, std::ios::binary);
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    const uint32_t data_bytes = static_cast<uint32_t>(samples->size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own 8-byte header: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36. A clip of 22050 samples has 44100 data bytes, so 44136 is
    // written.
    Put32(out, 36 + data_bytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);                   // PCM format chunk
    Put16(out, 1);                    // PCM
    Put16(out, 1);                    // mono
    Put32(out, SAMPLE_RATE);
    Put32(out, SAMPLE_RATE * 2);      // bytes per second
    Put16(out, 2);                    // bytes per frame
    Put16(out, 16);                   // bits per sample
    out.write("data", 4);
    Put32(out, data_bytes);
    for (int16_t s : *samples) Put16(out, static_cast<uint16_t>(s));
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

int ClipSynth::WriteAll(const std::string& dir, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        error = "cannot make " + dir + ": " + ec.message();
        return -1;
    }
    int n = 0;
    for (const std::string& name : Names()) {
        // The first failure ends the run; files written before it stay on disk.
        if (!WriteWav(name, (std::filesystem::path(dir) / (name + ".wav")).string(), error)) return -1;
        ++n;
    }
    return n;
}

// Besides the engine loops, count and music_theme carry the flag. An unknown name gives false.
bool ClipSynth::IsLoop(const std::string& name) {
    auto d = Defs().find(name);
    return d != Defs().end() && d->second.loop;
}

}  // namespace platform
