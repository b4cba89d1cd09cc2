/*
 * Plays the synthesised clips on a real device through SDL_mixer. Open starts SDL audio, gets the
 * mixer's functions, opens the device and converts the clips to its format; a failure on the way
 * gives null and a warning, and the game runs silent. Callers hold voice numbers, not mixer
 * channels, because a channel is used again once its sound has ended. Each channel remembers its
 * voice and that voice's own volume, from which the mixer volume is worked out.
 */
#include "platform/audio/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>
#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

#include "platform/audio/ClipSynth.h"
#include "platform/core/Log.h"

namespace platform {

namespace {

// The mixer's calls. On the desktop the library is opened when a sound
// device is, not linked: a run without sound (headless, tests, tools) then
// does not load it and the codec libraries it pulls in. The web build links
// it.
#define SLIDEHAUL_MIXER_CALLS(X)                                                                                      \
    X(Mix_OpenAudio) X(Mix_QuerySpec) X(Mix_AllocateChannels) X(Mix_QuickLoad_RAW) X(Mix_Playing) X(Mix_HaltChannel) \
    X(Mix_FreeChunk) X(Mix_CloseAudio) X(Mix_PlayChannel) X(Mix_Volume)

// One function pointer for each name in the list above, typed from the library's own declaration.
// A call added to the list gets its field, link and lookup together.
struct Mixer {
#define SLIDEHAUL_MIXER_FIELD(name) decltype(&::name) name = nullptr;
    SLIDEHAUL_MIXER_CALLS(SLIDEHAUL_MIXER_FIELD)
#undef SLIDEHAUL_MIXER_FIELD
};

// The mixer's calls, or null (with the reason) when the library cannot be had.
const Mixer* LoadMixer(std::string& why) {
#ifdef __EMSCRIPTEN__
    static const Mixer linked = [] {
        Mixer m;
#define SLIDEHAUL_MIXER_LINK(name) m.name = &::name;
        SLIDEHAUL_MIXER_CALLS(SLIDEHAUL_MIXER_LINK)
#undef SLIDEHAUL_MIXER_LINK
        return m;
    }();
    (void)why;
    return &linked;
#else
    static Mixer loaded;
    static std::string failure;
    static bool tried = false;
    if (!tried) {
        // The library is tried once per run; later calls get the same table or the same reason.
        tried = true;
        void* lib = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!lib) {
            const char* error = dlerror();
            failure = error ? error : "libSDL2_mixer-2.0.so.0 not found";
        }
// The lookup stops at the first missing function, so the reason names that one, and a half-filled
// table is never handed out.
#define SLIDEHAUL_MIXER_LOOKUP(name)                                                       \
    if (lib && failure.empty()) {                                                          \
        loaded.name = reinterpret_cast<decltype(&::name)>(dlsym(lib, #name));              \
        if (!loaded.name) failure = "libSDL2_mixer-2.0.so.0 lacks " #name;                 \
    }
        SLIDEHAUL_MIXER_CALLS(SLIDEHAUL_MIXER_LOOKUP)
#undef SLIDEHAUL_MIXER_LOOKUP
    }
    why = failure;
    return failure.empty() ? &loaded : nullptr;
#endif
}

}  // namespace

struct SdlAudioBackend::Impl {
    const Mixer* mix = nullptr;
    std::unordered_map<std::string, Mix_Chunk*> chunks;
    std::vector<uint8_t*> buffers;
    int voice_of_channel[CHANNELS] = {};
    float volume_of_channel[CHANNELS] = {};
    // Starts at 1 because 0 tells the caller that nothing plays.
    int next_voice = 1;
    float master = 1.0f;
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;

    // Converts a clip from mono 44100 Hz to the device's format on first use and keeps the result.
    // A failure is not remembered, so the next play tries again.
    Mix_Chunk* ChunkFor(const std::string& name) {
        if (auto it = chunks.find(name); it != chunks.end()) return it->second;
        const auto* samples = ClipSynth::Samples(name);
        if (!samples || samples->empty()) return nullptr;
        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, ClipSynth::SAMPLE_RATE, format, static_cast<Uint8>(channels), frequency) < 0) return nullptr;
        cvt.len = static_cast<int>(samples->size() * sizeof(int16_t));
        // SDL converts in place, so the buffer needs room for the largest intermediate size. Mono
        // to stereo alone doubles the data.
        auto* buf = static_cast<uint8_t*>(SDL_malloc(static_cast<size_t>(cvt.len) * static_cast<size_t>(std::max(1, cvt.len_mult))));
        std::memcpy(buf, samples->data(), static_cast<size_t>(cvt.len));
        cvt.buf = buf;
        if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
            SDL_free(buf);
            return nullptr;
        }
        Mix_Chunk* chunk = mix->Mix_QuickLoad_RAW(buf, static_cast<Uint32>(cvt.len_cvt));
        if (!chunk) {
            SDL_free(buf);
            return nullptr;
        }
        // The mixer's chunk only points at these samples and does not free them, so the buffer
        // must live as long as the chunk and is released in the destructor.
        buffers.push_back(buf);
        chunks[name] = chunk;
        return chunk;
    }

    // A voice counts only while its channel is still playing it. If voice 5 ended on channel 2 and
    // voice 9 took that channel, asking for 5 gives -1, so a late Stop cannot cut off voice 9.
    int ChannelOf(int voice) const {
        for (int c = 0; c < CHANNELS; ++c)
            if (voice_of_channel[c] == voice && mix->Mix_Playing(c)) return c;
        return -1;
    }
};

SdlAudioBackend::SdlAudioBackend() : impl(std::make_unique<Impl>()) {}

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open() {
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("Audio: no sound (") + SDL_GetError() + ")");
        return nullptr;
    }
    std::string why;
    const Mixer* mix = LoadMixer(why);
    if (!mix) {
        Log::Warning("Audio: no sound (" + why + ")");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    if (mix->Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        // Mix_GetError is a macro for SDL_GetError, so it needs no entry in the function table.
        Log::Warning(std::string("Audio: no audio device, sound off (") + Mix_GetError() + ")");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlAudioBackend> b(new SdlAudioBackend());
    b->impl->mix = mix;
    // Asks what the device really runs at; ChunkFor converts to these values, so this must come
    // before the clips are made.
    mix->Mix_QuerySpec(&b->impl->frequency, &b->impl->format, &b->impl->channels);
    // The per-channel arrays have CHANNELS entries, so the mixer is set to the same number.
    mix->Mix_AllocateChannels(CHANNELS);
    // A device is there: make every clip now rather than at its first play.
    for (const std::string& name : ClipSynth::Names()) b->impl->ChunkFor(name);
    return b;
}

SdlAudioBackend::~SdlAudioBackend() {
    const Mixer* mix = impl->mix;
    // Playback stops first, since the channels read from the chunks and the chunks from the
    // buffers freed next.
    mix->Mix_HaltChannel(-1);
    for (auto& [n, c] : impl->chunks) mix->Mix_FreeChunk(c);
    for (uint8_t* b : impl->buffers) SDL_free(b);
    mix->Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlAudioBackend::Play(const std::string& clip, float volume, bool loop) {
    Mix_Chunk* chunk = impl->ChunkFor(clip);
    if (!chunk) return 0;
    int ch = impl->mix->Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    // With all channels busy the mixer gives -1 and the sound is dropped; no running sound is cut
    // off for it.
    if (ch < 0 || ch >= CHANNELS) return 0;
    int voice = impl->next_voice++;
    impl->voice_of_channel[ch] = voice;
    impl->volume_of_channel[ch] = std::clamp(volume, 0.0f, 1.0f);
    // The mixer counts from 0 to 128, rounded down here: a voice at 0.35 under full master volume
    // gets 44.
    impl->mix->Mix_Volume(ch, static_cast<int>(impl->volume_of_channel[ch] * impl->master * MIX_MAX_VOLUME));
    return voice;
}

void SdlAudioBackend::Stop(int voice) {
    int ch = impl->ChannelOf(voice);
    if (ch >= 0) impl->mix->Mix_HaltChannel(ch);
}

void SdlAudioBackend::SetVoiceVolume(int voice, float volume) {
    int ch = impl->ChannelOf(voice);
    if (ch < 0) return;
    impl->volume_of_channel[ch] = std::clamp(volume, 0.0f, 1.0f);
    impl->mix->Mix_Volume(ch, static_cast<int>(impl->volume_of_channel[ch] * impl->master * MIX_MAX_VOLUME));
}

void SdlAudioBackend::SetMasterVolume(float volume) {
    impl->master = std::clamp(volume, 0.0f, 1.0f);
    // Worked out afresh from each channel's own volume, so lowering the master to 0 and raising it
    // again brings back the old balance.
    for (int c = 0; c < CHANNELS; ++c) impl->mix->Mix_Volume(c, static_cast<int>(impl->volume_of_channel[c] * impl->master * MIX_MAX_VOLUME));
}

}  // namespace platform
