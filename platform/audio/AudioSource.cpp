/*
 * Gives a scene object one voice of its own through Audio and counts down by itself when a clip
 * that does not loop has ended. Play sets the countdown, Update runs it, and Stop or disabling the
 * object ends it early.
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
    // The countdown runs even when no voice could be started, so IsPlaying behaves the same
    // without sound.
    remaining = c->length;
    voice = Audio::StartVoice(clip, volume, loop);
}

void AudioSource::PlayOneShot(const std::string& other_clip, float scale) { Audio::PlayOneShot(other_clip, volume * scale); }

void AudioSource::Stop() {
    if (voice) Audio::StopVoice(voice);
    voice = 0;
    playing = false;
}

void AudioSource::SetVolume(float v) {
    volume = v;
    if (voice) Audio::SetVoiceVolume(voice, v);
}

void AudioSource::Update(float) {
    if (!playing || loop) return;
    // Unscaled time, because the voice plays on at its own pace when game time is slowed or
    // stopped.
    remaining -= Time::unscaled_delta_time;
    if (remaining <= 0) {
        playing = false;
        Audio::ForgetVoice(voice);
        voice = 0;
    }
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace platform
