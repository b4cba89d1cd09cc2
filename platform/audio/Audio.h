// Sound: named clips with a length, played once or looped through a back
// end (null when headless, SDL_mixer with a window), under a master volume.
// Two switches of the player's: the sound switch silences the game's sounds,
// the music switch the background tune; each leaves the other alone.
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
    // The player's sound switch: while off, sounds start silent and the
    // looping ones already playing fall silent, whatever the master volume
    // (which ads and pauses set) is; the music plays on.
    static void SetSoundEnabled(bool enabled);
    static bool SoundEnabled();

    // Voices of the scene's sound players, kept so the sound switch reaches
    // the loops already playing. Returns the voice (0 when silent).
    static int StartVoice(const std::string& clip, float volume, bool loop);
    static void SetVoiceVolume(int voice, float volume);
    static void StopVoice(int voice);
    // A one-shot voice that has run out: forgotten without stopping.
    static void ForgetVoice(int voice);

    // The background tune: looped across scene loads; asking for the clip
    // already playing keeps it going. The music switch mutes it.
    static constexpr float MUSIC_VOLUME = 0.35f;
    static void PlayMusic(const std::string& clip);
    static void StopMusic();
    static std::string MusicClip();
    static void SetMusicEnabled(bool enabled);
    static bool MusicEnabled();

    // Fire and forget; returns the voice (0 when silent or unknown clip).
    static int PlayOneShot(const std::string& clip, float volume = 1.0f);
    // Every clip started since the last call (tests and traces).
    static std::vector<std::string> TakePlayed();
};

}  // namespace platform
