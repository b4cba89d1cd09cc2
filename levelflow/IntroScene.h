// The first scene: plays the opening sound and opens the start menu once the
// sound has ended.
#pragma once

#include "platform/core/Component.h"

namespace platform {
class AudioSource;
}

namespace levelflow {

class IntroScene : public platform::Component {
public:
    static constexpr int START_MENU_BUILD_INDEX = 1;

    platform::AudioSource* audio_source = nullptr;
    bool intro_completed = false;

    void Start() override;
    void Update(float dt) override;
};

}  // namespace levelflow
