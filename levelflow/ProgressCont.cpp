/*
 * Keeps coin and star totals in the preference store and pays gains through flying icons. A gain
 * takes two steps: SaveCoin or SaveStar changes the stored total, SetCoin or SetStar moves the
 * label. AddFlyingCoinsUI sets this going unit by unit, by way of a CoinFlying icon, or directly
 * when none can be made. A label may therefore trail the store while icons are on their way.
 */
#include "levelflow/ProgressCont.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "levelflow/CoinFlying.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/Animator.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/store/Preferences.h"
#include "platform/ui/Label.h"

namespace levelflow {

using platform::Preferences;

void ProgressCont::Awake() {
    itself = this;
    animator = game_object->GetComponent<platform::Animator>();
    // Read here as well, so a reward saved before the first frame adds to the real totals.
    coin_number = std::max(Preferences::GetInt(TOTAL_COINS_KEY, 0), 0);
    star_number = Preferences::GetInt(TOTAL_STARS_KEY, 0);
}

void ProgressCont::Start() {
    if (!audio_source) audio_source = game_object->AddComponent<platform::AudioSource>();
    if (coin_text) coin_text->text = "0";
    // Read again, since other code may have changed the store between Awake and Start.
    coin_number = std::max(Preferences::GetInt(TOTAL_COINS_KEY, 0), 0);
    star_number = Preferences::GetInt(TOTAL_STARS_KEY, 0);
    if (coin_text) coin_text->text = std::to_string(coin_number);
    if (star_text) star_text->text = std::to_string(star_number);
}

void ProgressCont::OnDisable() {
    // A display that woke later may own the pointer by now, and must keep it.
    if (itself == this) itself = nullptr;
}

int ProgressCont::LabelNumber(const platform::Label* label) {
    if (!label) return 0;
    int v = 0;
    const std::string& s = label->text;
    // Parses the leading digits: "12x" gives 12, while empty text, a leading space or a number too
    // large for int gives 0.
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    (void)ptr;
    return ec == std::errc() ? v : 0;
}

void ProgressCont::PlaySound(const std::string& clip) {
    if (audio_source && !clip.empty()) audio_source->PlayOneShot(clip);
}

void ProgressCont::AddFlyingCoins(platform::Vec3 world_position, int n) {
    platform::Vec3 screen = world_position;
    // Without a main camera the world position is used as screen pixels unchanged.
    if (const platform::Camera* cam = platform::Camera::Main()) screen = cam->WorldToScreenPoint(world_position);
    AddFlyingCoinsUI(flying_coin, {screen.x, screen.y, 0.0f}, n, false);
}

void ProgressCont::AddFlyingCoinsUI(const platform::TemplateRef& icon_template, platform::Vec3 screen_position, int n, bool is_star,
                                    bool paid) {
    // Once per burst, however many icons follow.
    PlaySound(flying_coin_sound);
    platform::Transform* target = is_star ? star_icon_transform : coin_icon_transform;
    platform::Transform* layer = transform()->Parent();
    for (int i = 0; i < n; ++i) {
        platform::GameObject* icon = icon_template.Empty() ? nullptr : platform::Engine::Instantiate(icon_template.path, layer);
        CoinFlying* flying = icon ? icon->GetComponent<CoinFlying>() : nullptr;
        if (!flying) {
            // Without an icon to carry it the reward is paid at once rather than lost.
            if (icon) platform::Engine::Destroy(icon);
            if (is_star) {
                if (!paid) SaveStar(1);
                SetStar(1);
            } else {
                if (!paid) SaveCoin(1);
                SetCoin(1);
            }
            continue;
        }
        CoinFlying::SetScreenPosition(icon, {screen_position.x, screen_position.y});
        // Set before Init, which is given only the target.
        flying->paid = paid;
        flying->Init(target);
    }
}

void ProgressCont::SetCoin(int v) {
    // Counts on from the label itself, as coin_number may already hold gains whose icons have not
    // landed: after saving 3 on top of 50, the label steps 51, 52, 53.
    if (coin_text) coin_text->text = std::to_string(std::max(LabelNumber(coin_text) + v, 0));
    if (coin_animator) coin_animator->SetTrigger("play");
    PlaySound(collect_coin_sound);
}

int ProgressCont::AddToStoredCoins(int delta, bool flush) {
    // Summed in 64 bits so that a large delta cannot overflow before the clamp; a stored 20 with
    // delta -30 gives 0.
    long long total = static_cast<long long>(std::max(Preferences::GetInt(TOTAL_COINS_KEY, 0), 0)) + delta;
    int stored = static_cast<int>(std::clamp<long long>(total, 0, std::numeric_limits<int>::max()));
    Preferences::SetInt(TOTAL_COINS_KEY, stored);
    if (flush) Preferences::Save();
    return stored;
}

void ProgressCont::SaveCoin(int v) { coin_number = AddToStoredCoins(v); }

int ProgressCont::AddToStoredStars(int delta, bool flush) {
    long long total = static_cast<long long>(Preferences::GetInt(TOTAL_STARS_KEY, 0)) + delta;
    // Only the int range bounds the stars, so a stored 2 with delta -5 would give -3.
    int stored = static_cast<int>(std::clamp<long long>(total, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    Preferences::SetInt(TOTAL_STARS_KEY, stored);
    if (flush) Preferences::Save();
    return stored;
}

void ProgressCont::SaveStar(int v) { star_number = AddToStoredStars(v); }

void ProgressCont::SetStar(int v) {
    if (star_text) star_text->text = std::to_string(LabelNumber(star_text) + v);
    if (star_animator) star_animator->SetTrigger("play");
    PlaySound(collect_coin_sound);
}

}  // namespace levelflow
