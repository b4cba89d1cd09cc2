// Sound through SDL2_mixer: the synthesised clips, made and converted to the
// device's format once when the device opens, played on mixer channels,
// under a master volume. SDL stays out of this header.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/Audio.h"

namespace platform {

class SdlAudioBackend : public AudioBackend {
public:
    static constexpr int CHANNELS = 32;
    // Null (and one log line) when there is no audio device; the game stays silent.
    static std::unique_ptr<SdlAudioBackend> Open();
    ~SdlAudioBackend() override;

    int Play(const std::string& clip, float volume, bool loop) override;
    void Stop(int voice) override;
    void SetVoiceVolume(int voice, float volume) override;
    void SetMasterVolume(float volume) override;

    struct Impl;

private:
    SdlAudioBackend();
    std::unique_ptr<Impl> impl;
};

}  // namespace platform
