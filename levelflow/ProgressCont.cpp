#include "levelflow/ProgressCont.h"

#include <algorithm>

#include "platform/store/Preferences.h"
#include "platform/ui/Label.h"

namespace levelflow {

using platform::Preferences;

void ProgressCont::Awake() {
    itself = this;
    shown_coins = Preferences::GetInt("total_coins", 0);
    if (coins_label) coins_label->text = std::to_string(shown_coins);
}

void ProgressCont::OnDisable() {
    if (itself == this) itself = nullptr;
}

void ProgressCont::AddFlyingCoins(platform::Vec3 world_position, int count) {
    for (int i = 0; i < count; ++i) {
        // Staggered so the coins leave one after another.
        flying.push_back({world_position, -COIN_SPACING * static_cast<float>(i)});
        Preferences::SetInt("total_coins", Preferences::GetInt("total_coins", 0) + 1);
        ++coins_created;
    }
    Preferences::Save();
}

void ProgressCont::Update(float dt) {
    if (flying.empty()) return;
    for (FlyingCoin& c : flying) c.timer += dt;
    auto arrived = std::partition(flying.begin(), flying.end(), [](const FlyingCoin& c) { return c.timer < FLY_TIME; });
    int landed = static_cast<int>(flying.end() - arrived);
    if (landed == 0) return;
    flying.erase(arrived, flying.end());
    shown_coins += landed;
    if (coins_label) coins_label->text = std::to_string(shown_coins);
}

}  // namespace levelflow
