/*
 * Runs a rewarded ad from a button click and pays out once the ad reports back. Start hooks the
 * click to GetReward, which picks the ad by type and hands it a callback leading to OnAdFinished.
 * Both callbacks hold a weak reference to a shared alive flag, because they may be called after
 * the component is gone.
 */
#include "levelflow/AdMoreButton.h"

#include "ads/AdsController.h"
#include "levelflow/CoinFlying.h"
#include "levelflow/HintButton.h"
#include "levelflow/ProgressCont.h"
#include "platform/store/Preferences.h"
#include "platform/ui/Button.h"
#include "services/SavedData.h"

namespace levelflow {

void AdMoreButton::Awake() { alive = std::make_shared<bool>(true); }

void AdMoreButton::Start() {
    if (!button) return;
    std::weak_ptr<bool> guard = alive;
    button->on_click.AddListener([this, guard] {
        if (auto g = guard.lock(); g && *g) GetReward();
    });
}

// Clearing the flag stops callbacks at once, even while the component's memory and its shared
// pointer still exist.
void AdMoreButton::OnDestroy() { *alive = false; }

void AdMoreButton::GetReward() {
    std::weak_ptr<bool> guard = alive;
    auto finished = [this, guard](bool watched) {
        if (auto g = guard.lock(); g && *g) OnAdFinished(watched);
    };
    switch (type) {
        case COIN: AdsController::ShowCoinAd(finished); break;
        case STAR: AdsController::ShowStarAd(finished); break;
        case HINT: AdsController::ShowHintAd(finished); break;
        default: break;
    }
}

void AdMoreButton::FlyToCounter(bool is_star) {
    ProgressCont* p = ProgressCont::itself;
    if (!p) {
        // No counter on screen: the reward is saved rather than lost.
        const char* key = is_star ? ProgressCont::TOTAL_STARS_KEY : ProgressCont::TOTAL_COINS_KEY;
        // Adds to the stored total: 40 saved coins and a reward of 15 become 55.
        platform::Preferences::SetInt(key, platform::Preferences::GetInt(key, 0) + reward_count);
        platform::Preferences::Save();
        return;
    }
    const platform::Transform* icon = is_star ? p->star_icon_transform : p->coin_icon_transform;
    platform::Vec2 at = icon ? CoinFlying::ScreenPositionOf(icon) : platform::Vec2{0.0f, 0.0f};
    p->AddFlyingCoinsUI(is_star ? p->flying_star : p->flying_coin, {at.x, at.y, 0.0f}, reward_count, is_star);
}

void AdMoreButton::OnAdFinished(bool watched) {
    if (!watched) return;
    switch (type) {
        case HINT:
            // A hint reward is one hint, whatever reward_count says. With no saved value the count
            // starts from the default, so the first reward stores the default plus one.
            Pebblin::SavedData::SetInt(HintButton::HINTS_SAVED_KEY,
                                       Pebblin::SavedData::GetInt(HintButton::HINTS_SAVED_KEY, HintButton::DEFAULT_HINTS_COUNT) + 1);
            break;
        case COIN:
        case STAR:
            FlyToCounter(type == STAR);
            break;
        default: break;
    }
    // Reached only for a watched ad, after the reward has been handed out.
    Callback.Invoke();
}

}  // namespace levelflow
