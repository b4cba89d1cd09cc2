// A button that offers a rewarded video for coins, stars or a hint. The
// reward is given only when the ad reports it was watched to its end; then
// the button's callback list runs.
#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/ui/UiAction.h"

namespace platform {
class Button;
}

namespace levelflow {

class AdMoreButton : public platform::Component {
public:
    enum REWARD_TYPE { COIN = 0, STAR = 1, HINT = 2 };

    int reward_count = 0;
    int type = COIN;
    platform::Button* button = nullptr;  // may be empty
    platform::UiEvent Callback;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void GetReward();
    void OnAdFinished(bool watched);

private:
    void FlyToCounter(bool is_star);
    // The ad may end after the scene is gone; its callback checks this first.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace levelflow
