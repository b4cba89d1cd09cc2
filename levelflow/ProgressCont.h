// The coin display: every coin gained in play flies from where it was won to
// the coin counter. The saved total grows when a coin starts its flight,
// the label when it arrives.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {
class Label;
}

namespace levelflow {

class ProgressCont : public platform::Component {
public:
    static constexpr float FLY_TIME = 0.6f;
    static constexpr float COIN_SPACING = 0.08f;

    static inline ProgressCont* itself = nullptr;

    platform::Label* coins_label = nullptr;
    int shown_coins = 0;
    int coins_created = 0;

    struct FlyingCoin {
        platform::Vec3 from;
        float timer = 0;
    };
    std::vector<FlyingCoin> flying;

    void Awake() override;
    void OnDisable() override;
    void Update(float dt) override;

    void AddFlyingCoins(platform::Vec3 world_position, int count);
};

}  // namespace levelflow
