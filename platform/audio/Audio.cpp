/*
 * Keeps the sound state of the whole program in one place and passes play, stop and volume calls
 * on to the back end in use, if there is one. PlayMusic and PlayOneShot take only clips that were
 * registered before. The voices of sound players and the single music voice are tracked apart, so
 * each switch reaches its own side only. Volumes are stored as they were asked for and the
 * switches applied on the way out, so unmuting needs no help from the callers.
 */
#include "platform/audio/Audio.h"

#include <algorithm>
#include <unordered_map>

#include "platform/core/Log.h"

namespace platform {

namespace {
struct State {
    std::unordered_map<std::string, AudioClip> clips;
    AudioBackend* backend = nullptr;
    float master = 1.0f;
    bool sound_enabled = true;
    bool music_enabled = true;
    std::vector<std::string> played;
    std::unordered_map<int, float> voices;   // live voices of sound players and their volumes
    std::string music_clip;
    int music_voice = 0;
};
State& S() {
    static State s;
    return s;
}
float HeardVolume() { return S().master; }
float SoundGain() { return S().sound_enabled ? 1.0f : 0.0f; }
float MusicVolume() { return S().music_enabled ? Audio::MUSIC_VOLUME : 0.0f; }
}  // namespace

void Audio::RegisterClip(const AudioClip& clip) { S().clips[clip.name] = clip; }

// The pointer leads into the registry itself, so registering the same name again changes the clip
// it points to.
const AudioClip* Audio::FindClip(const std::string& name) {
    auto& clips = S().clips;
    auto it = clips.find(name);
    return it == clips.end() ? nullptr : &it->second;
}

std::vector<std::string> Audio::ClipNames() {
    std::vector<std::string> names;
    for (auto& [name, clip] : S().clips) names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

void Audio::SetBackend(AudioBackend* backend) {
    auto& s = S();
    // Voices belong to the back end that started them.
    s.voices.clear();
    s.music_voice = 0;
    s.backend = backend;
    if (!backend) return;
    backend->SetMasterVolume(HeardVolume());
    // The tune is started even with the music switched off, at volume 0, so switching it on later
    // takes only a volume change.
    if (!s.music_clip.empty()) s.music_voice = backend->Play(s.music_clip, MusicVolume(), true);
}

AudioBackend* Audio::Backend() { return S().backend; }

void Audio::SetMasterVolume(float volume) {
    S().master = std::clamp(volume, 0.0f, 1.0f);
    if (S().backend) S().backend->SetMasterVolume(HeardVolume());
}

float Audio::MasterVolume() { return S().master; }

void Audio::SetSoundEnabled(bool enabled) {
    auto& s = S();
    s.sound_enabled = enabled;
    if (!s.backend) return;
    // The table holds the volume before the switch: a loop started at 0.8 is sent 0 when the sound
    // goes off and 0.8 when it returns.
    for (auto& [voice, volume] : s.voices) s.backend->SetVoiceVolume(voice, volume * SoundGain());
}

int Audio::StartVoice(const std::string& clip, float volume, bool loop) {
    auto& s = S();
    if (!s.backend) return 0;
    int voice = s.backend->Play(clip, volume * SoundGain(), loop);
    if (voice) s.voices[voice] = volume;
    return voice;
}

void Audio::SetVoiceVolume(int voice, float volume) {
    auto& s = S();
    auto it = s.voices.find(voice);
    if (it == s.voices.end()) return;
    it->second = volume;
    if (s.backend) s.backend->SetVoiceVolume(voice, volume * SoundGain());
}

void Audio::StopVoice(int voice) {
    auto& s = S();
    // Nothing is sent for a voice that is not in the table, such as 0 or one already forgotten.
    if (s.voices.erase(voice) && s.backend) s.backend->Stop(voice);
}

void Audio::ForgetVoice(int voice) { S().voices.erase(voice); }

void Audio::PlayMusic(const std::string& clip) {
    auto& s = S();
    if (s.music_clip == clip && s.music_voice) return;
    // The old tune ends before the name is checked, so an unknown clip leaves silence.
    StopMusic();
    if (!FindClip(clip)) {
        Log::Warning("Audio: unknown clip " + clip);
        return;
    }
    // Kept without a back end too; SetBackend starts the tune from this name.
    s.music_clip = clip;
    if (s.backend) s.music_voice = s.backend->Play(clip, MusicVolume(), true);
}

void Audio::StopMusic() {
    auto& s = S();
    if (s.music_voice && s.backend) s.backend->Stop(s.music_voice);
    s.music_voice = 0;
    s.music_clip.clear();
}

std::string Audio::MusicClip() { return S().music_clip; }

void Audio::SetMusicEnabled(bool enabled) {
    auto& s = S();
    s.music_enabled = enabled;
    if (s.music_voice && s.backend) s.backend->SetVoiceVolume(s.music_voice, MusicVolume());
}

bool Audio::MusicEnabled() { return S().music_enabled; }

bool Audio::SoundEnabled() { return S().sound_enabled; }

int Audio::PlayOneShot(const std::string& clip, float volume) {
    auto& s = S();
    if (!FindClip(clip)) {
        Log::Warning("Audio: unknown clip " + clip);
        return 0;
    }
    // Noted before the switch is looked at, so TakePlayed also lists muted sounds. After 4096
    // names new ones are dropped until TakePlayed empties the list.
    if (s.played.size() < 4096) s.played.push_back(clip);
    // A one-shot is short: with the sound off it is simply not started.
    if (!s.sound_enabled) return 0;
    return s.backend ? s.backend->Play(clip, volume, false) : 0;
}

std::vector<std::string> Audio::TakePlayed() {
    std::vector<std::string> out;
    out.swap(S().played);
    return out;
}

}  // namespace platform
