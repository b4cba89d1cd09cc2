/*
 * Plays a clip through the Audio back end and counts down the clip's length itself, so a clip
 * played once also ends when there is no back end. Play, Stop and Update share the playing flag,
 * the time left and the voice, where 0 means no voice to control.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/Audio.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"

namespace platform {

void AudioSource::RegisterType() {
    TypeBuilder<AudioSource>("AudioSource")
        .Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("loop", &AudioSource::loop)
        .Field("play_on_awake", &AudioSource::play_on_awake)
        .Operation("Play", &AudioSource::Play)
        .Operation("Stop", &AudioSource::Stop);
}

void AudioSource::Start() {
    if (play_on_awake) Play();
}

void AudioSource::Play() {
    Stop();
    const AudioClip* c = Audio::FindClip(clip);
    if (!c) return;
    playing = true;
    remaining = c->length;
    if (AudioBackend* b = Audio::Backend()) voice = b->Play(clip, volume, loop);
}

// The voice is not kept, so Stop, SetVolume and IsPlaying do not cover this sound.
void AudioSource::PlayOneShot(const std::string& other_clip, float scale) { Audio::PlayOneShot(other_clip, volume * scale); }

void AudioSource::Stop() {
    if (voice)
        if (AudioBackend* b = Audio::Backend()) b->Stop(voice);
    voice = 0;
    playing = false;
}

void AudioSource::SetVolume(float v) {
    volume = v;
    if (voice)
        if (AudioBackend* b = Audio::Backend()) b->SetVoiceVolume(voice, v);
}

void AudioSource::Update(float) {
    if (!playing || loop) return;
    // Unscaled time, so a slowed game clock does not stretch the countdown.
    remaining -= Time::unscaled_delta_time;
    if (remaining <= 0) {
        playing = false;
        voice = 0;
    }
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace platform
