// Plays one clip at a time on its object: once or looped, with is-playing
// counted from the clip's length in frame time.
#pragma once

#include <string>

#include "platform/core/Component.h"

namespace platform {

class AudioSource : public Component {
public:
    std::string clip;
    float volume = 1.0f;
    bool loop = false;
    bool play_on_awake = false;

    static void RegisterType();
    void Start() override;
    void Update(float dt) override;
    void OnDisable() override;

    void Play();
    void PlayOneShot(const std::string& other_clip, float scale = 1.0f);
    void Stop();
    bool IsPlaying() const { return playing; }
    void SetVolume(float v);

private:
    bool playing = false;
    float remaining = 0;
    int voice = 0;
};

}  // namespace platform
