/*
 * Keeps the clip table, the back end and the volume settings in one static State that the Audio
 * functions share. The master volume and the sound switch are stored apart and joined in
 * HeardVolume, which goes to the back end when either is set or a new back end arrives.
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
    std::vector<std::string> played;
};
State& S() {
    static State s;
    return s;
}
float HeardVolume() { return S().sound_enabled ? S().master : 0.0f; }
}  // namespace

void Audio::RegisterClip(const AudioClip& clip) { S().clips[clip.name] = clip; }

const AudioClip* Audio::FindClip(const std::string& name) {
    auto& clips = S().clips;
    auto it = clips.find(name);
    // The pointer leads into the map: adding other clips leaves it valid, while registering the
    // same name again overwrites what it points at.
    return it == clips.end() ? nullptr : &it->second;
}

std::vector<std::string> Audio::ClipNames() {
    std::vector<std::string> names;
    for (auto& [name, clip] : S().clips) names.push_back(name);
    // The map has no fixed order; sorting makes the list repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

void Audio::SetBackend(AudioBackend* backend) {
    S().backend = backend;
    if (backend) backend->SetMasterVolume(HeardVolume());
}

AudioBackend* Audio::Backend() { return S().backend; }

void Audio::SetMasterVolume(float volume) {
    S().master = std::clamp(volume, 0.0f, 1.0f);
    if (S().backend) S().backend->SetMasterVolume(HeardVolume());
}

float Audio::MasterVolume() { return S().master; }

void Audio::SetSoundEnabled(bool enabled) {
    S().sound_enabled = enabled;
    if (S().backend) S().backend->SetMasterVolume(HeardVolume());
}

bool Audio::SoundEnabled() { return S().sound_enabled; }

int Audio::PlayOneShot(const std::string& clip, float volume) {
    auto& s = S();
    if (!FindClip(clip)) {
        Log::Warning("Audio: unknown clip " + clip);
        return 0;
    }
    // Recorded without a back end too; at 4096 entries further names are dropped until TakePlayed
    // empties the list.
    if (s.played.size() < 4096) s.played.push_back(clip);
    return s.backend ? s.backend->Play(clip, volume, false) : 0;
}

std::vector<std::string> Audio::TakePlayed() {
    std::vector<std::string> out;
    out.swap(S().played);
    return out;
}

}  // namespace platform
