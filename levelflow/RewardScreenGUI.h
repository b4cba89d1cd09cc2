// The reward screen after a bonus level: the suitcase and the screen's own
// animation states; leaving goes back to the map.
#pragma once

#include "platform/core/Component.h"

namespace platform {
class Animator;
}

namespace levelflow {

class SuitcaseAnimator;

class RewardScreenGUI : public platform::Component {
public:
    SuitcaseAnimator* suitcase = nullptr;
    platform::Animator* animator = nullptr;

    void Start() override;
    void SetGUIIdle() { Trigger("Idle"); }
    void ClaimReward() { Trigger("Open"); }
    void AdOpen() { Trigger("AdOpen"); }
    void OpenAnotherUI() { Trigger("OpenAnother"); }
    void ExitScene();

private:
    void Trigger(const char* name);
};

}  // namespace levelflow
