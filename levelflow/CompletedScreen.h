// The level's completion screen, pause menu and in-play actions. When the
// level is won it plays the reward sequence: the earned stars pop in one by
// one, newly earned stars fly to the star counter, coins count up by ten per
// star, a bonus of 20 is counted when nothing was broken, the coins fly to
// the coin counter, and a rewarded ad may triple them. Every figure on it is
// one that is paid: a level with breakage counts no coins (only the ad pays
// then), the bonus badge shows only when the bonus is paid, and after the ad
// the coin label counts up to all the screen has paid. It writes the level's
// star record.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "levelflow/LevelsStarData.h"
#include "platform/core/Component.h"

namespace platform {
class Animator;
class Image;
class Label;
}  // namespace platform
namespace board {
class HintMoves;
class MoveCounter;
}  // namespace board

namespace levelflow {

class CompletedScreen : public platform::Component {
public:
    static constexpr int STATE_STATIC = 0;
    static constexpr int STATE_BOUNCE_IN = 1;
    static constexpr int STATE_STARS_COLLECT = 2;
    static constexpr int STATE_COINS_COLLECT = 3;
    static constexpr int STATE_BONUS_COLLECT = 4;
    static constexpr int STATE_REWARD = 5;
    static constexpr int STATE_COMPLETED = 6;
    static constexpr int COINS_PER_STAR = 10;
    static constexpr int NO_BREAKAGE_BONUS = 20;
    static constexpr int AD_COINS_MULTIPLIER = 3;
    static constexpr int LAST_LEVEL = 71;
    static constexpr float PAYOUT_COUNT_SECONDS = 1.0f;

    int state = STATE_STATIC;
    float timer = 0.0f;
    std::vector<platform::Animator*> stars_animators;
    platform::Animator* stars_animator = nullptr;
    platform::Animator* coins_animator = nullptr;
    platform::Animator* bonus_animator = nullptr;
    board::MoveCounter* move_counter = nullptr;
    platform::Label* stars_count = nullptr;
    platform::Label* coins_count = nullptr;
    platform::Label* level_text = nullptr;
    platform::Label* pause_level_text = nullptr;
    platform::GameObject* next_button = nullptr;
    platform::GameObject* restart_button = nullptr;
    platform::GameObject* reward_button = nullptr;
    platform::GameObject* no_thanks_button = nullptr;
    platform::GameObject* reward_starts_and_coins = nullptr;
    platform::GameObject* reward_only_coins = nullptr;
    platform::GameObject* undo_button_obj = nullptr;
    platform::GameObject* home_button = nullptr;
    platform::GameObject* count_sound_object = nullptr;
    board::HintMoves* hint_moves = nullptr;
    float stars_bounce_step = 0.3f;
    std::string star_sound;   // each star as it pops in
    int star_num = 0;
    int collected_star_num = 0;
    int coins_counted = 0;
    int new_stars_earned = 0;
    int level_number = 0;
    LevelsStarData levels_star_data;
    bool innited = false;
    // Coins this screen has sent to the coin counter; the coin label ends on it.
    int coins_paid = 0;

    void Awake() override;
    void Start() override;
    void Update(float dt) override;
    void OnDestroy() override;

    void Init();
    void LoadLevelsStarData();
    void DisplayStarts();
    void SaveLevelData(int stars);
    void GetReward();
    void OnAdFinished(bool watched);
    void NoThanks();
    void BackToMap();
    void BackToMapFromPause();
    void RestartLevel();
    void Undo();
    void LoadScene();

    // The move counter's rating: its star icons that show the full star.
    int MoveCounterStars() const;

private:
    void FlyStars(int n);
    void FlyCoins(int n);
    // Counts the coin label up to `coins_paid` after the ad has paid.
    void CountPayout(float dt);
    float payout_timer = -1.0f;   // below zero: no count running
    int payout_from = 0;
    // Ad callbacks may arrive after the scene is gone; they check this first.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace levelflow
