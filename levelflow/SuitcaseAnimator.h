// The suitcase of the reward screen. A tap opens it: its opening animation
// pops the money bundles one after another, each paying three coins, and
// 2.5 s later a second opening is offered once, for a watched rewarded ad.
// Timed steps run on the game clock; leaving early pays the bundles whose
// coins were already won.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Component.h"

namespace platform {
class Animator;
class Button;
}  // namespace platform

namespace levelflow {

class RewardScreenGUI;

class SuitcaseAnimator : public platform::Component {
public:
    static constexpr float ANOTHER_OPEN_DELAY = 2.5f;
    static constexpr float POP_DELAY_STEP = 0.012f;
    static constexpr float POP_TO_COINS = 0.2f;
    static constexpr float RAY_DISAPPEAR_DELAY = 1.0f;
    static constexpr int COINS_PER_BUNDLE = 3;

    platform::Animator* suitcase_animator = nullptr;
    std::vector<platform::Animator*> money_animators;
    RewardScreenGUI* reward_screen_gui = nullptr;
    platform::GameObject* shine_particle = nullptr;
    platform::GameObject* stars_particle = nullptr;
    platform::GameObject* sparcle_particle = nullptr;
    platform::GameObject* stars_flow_particle = nullptr;
    platform::Button* openAnotherButton = nullptr;
    platform::Button* openAnotherButtonField = nullptr;
    bool canOpenAnother = true;

    void Start() override;
    void Update(float dt) override;
    void OnDestroy() override;

    void OpenSuitcase();
    void OpenAnotherSuitcase(bool watched);
    void TriggerMoneyPop();
    void SuitcaseIdle();
    // Pays at once the coins of every money pop still under way.
    void PayPending();
    // Start delay of bundle i after the money pop: 0.012 s x (0 + 1 + ... + i).
    static float PopDelay(int i);

private:
    struct Timed {
        float at;
        std::function<void()> run;
        int bundle = -1;   // a bundle's coins, paid early by PayPending
    };
    void After(float delay, std::function<void()> run, int bundle = -1);
    void PayBundle(int bundle);
    void Play(platform::GameObject* particle, bool on);

    float clock = 0;
    bool opening = false;
    std::vector<Timed> timed;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace levelflow
