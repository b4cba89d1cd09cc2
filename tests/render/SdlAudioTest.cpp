// The SDL_mixer back end on SDL's dummy audio driver (no sound card needed),
// and silence without a device.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipSynth.h"
#include "platform/audio/SdlAudioBackend.h"

using namespace platform;

namespace {

TEST(SdlAudioBackend, PlaysStopsAndSetsVolumesOnTheMixer) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ClipSynth::RegisterAll();
    auto audio = SdlAudioBackend::Open();
    ASSERT_NE(audio, nullptr) << "SDL_mixer did not open on the dummy driver";
    Audio::SetBackend(audio.get());
    int slide = Audio::PlayOneShot("slide");
    EXPECT_GT(slide, 0);
    int loop = audio->Play("truck_idle", 0.5f, true);
    EXPECT_GT(loop, 0);
    EXPECT_NE(loop, slide) << "each play is its own voice";
    EXPECT_EQ(audio->Play("no_such_clip", 1, false), 0);
    audio->SetVoiceVolume(loop, 0.2f);
    Audio::SetMasterVolume(0.3f);
    audio->Stop(loop);
    audio->Stop(loop);      // stopping twice is harmless
    audio->Stop(12345);     // so is an unknown voice
    Audio::SetBackend(nullptr);
    Audio::SetMasterVolume(1.0f);
}

TEST(SdlAudioBackend, WithoutADeviceTheGameStaysSilent) {
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    auto audio = SdlAudioBackend::Open();
    EXPECT_EQ(audio, nullptr);
    Audio::SetBackend(nullptr);
    EXPECT_EQ(Audio::PlayOneShot("coin"), 0);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace
