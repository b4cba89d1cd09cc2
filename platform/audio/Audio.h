// Sound: named clips with a length, played once or looped through a back
// end (null when headless, SDL_mixer with a window), under a master volume.
#pragma once

#include <string>
#include <vector>

namespace platform {

struct AudioClip {
    std::string name;
    float length = 0;   // seconds
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Returns a voice handle (> 0), or 0 when the clip cannot play.
    virtual int Play(const std::string& clip, float volume, bool loop) = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetVoiceVolume(int voice, float volume) = 0;
    virtual void SetMasterVolume(float volume) = 0;
};

class Audio {
public:
    static void RegisterClip(const AudioClip& clip);
    static const AudioClip* FindClip(const std::string& name);
    static std::vector<std::string> ClipNames();

    static void SetBackend(AudioBackend* backend);   // null: silent
    static AudioBackend* Backend();
    static void SetMasterVolume(float volume);
    static float MasterVolume();
    // The player's sound switch: while off the back end plays at volume 0,
    // whatever the master volume (which ads and pauses set) is.
    static void SetSoundEnabled(bool enabled);
    static bool SoundEnabled();

    // Fire and forget; returns the voice (0 when silent or unknown clip).
    static int PlayOneShot(const std::string& clip, float volume = 1.0f);
    // Every clip started since the last call (tests and traces).
    static std::vector<std::string> TakePlayed();
};

}  // namespace platform
