// The coin and star display of maps and levels. Shows both totals, keeps
// them in the preference store, and animates every gain as icons that burst
// out where they were won and fly to the counters. The saved total grows
// when an icon is created, the label when it arrives.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/ContentRef.h"

namespace platform {
class Animator;
class AudioSource;
class Label;
}  // namespace platform

namespace levelflow {

class ProgressCont : public platform::Component {
public:
    static constexpr const char* TOTAL_COINS_KEY = "total_coins";
    static constexpr const char* TOTAL_STARS_KEY = "total_stars";

    static inline ProgressCont* itself = nullptr;

    platform::Label* coin_text = nullptr;
    platform::Label* star_text = nullptr;
    platform::Animator* coin_animator = nullptr;
    platform::Animator* star_animator = nullptr;
    platform::Transform* coin_icon_transform = nullptr;
    platform::Transform* star_icon_transform = nullptr;
    platform::TemplateRef flying_coin;
    platform::TemplateRef flying_star;
    std::string flying_coin_sound;
    std::string collect_coin_sound;
    platform::AudioSource* audio_source = nullptr;
    platform::Animator* animator = nullptr;
    int coin_number = 0;
    int star_number = 0;
    bool broke_stuff = false;

    void Awake() override;
    void Start() override;
    void OnDisable() override;

    void AddFlyingCoins(platform::Vec3 world_position, int n);
    // screen_position: a point of the interface in screen pixels.
    // `paid`: the reward is in the stored total already; the icons only show it.
    void AddFlyingCoinsUI(const platform::TemplateRef& icon_template, platform::Vec3 screen_position, int n, bool is_star,
                          bool paid = false);
    void SetCoin(int v);
    void SaveCoin(int v);
    void SaveStar(int v);
    void SetStar(int v);

    static int LabelNumber(const platform::Label* label);
    // The one way to change the saved coin total: re-reads "total_coins" from
    // the preference store (another writer in the scene may have changed it),
    // adds `delta`, clamps at 0, writes and (with `flush`) saves the store.
    // Returns the new total. A purchase leaves the flush to the save that
    // also writes what was bought.
    static int AddToStoredCoins(int delta, bool flush = true);
    // The same for "total_stars" (not clamped: stars are only ever added).
    static int AddToStoredStars(int delta, bool flush = true);

private:
    void PlaySound(const std::string& clip);
};

}  // namespace levelflow
