/*
 * Runs the screen after a level: it counts up stars and coins, pays them and leads on to the next
 * scene. Init() loads the star records, saves the result and sets the first state; Update() then
 * moves from the star bounce to the coin count and, without breakage, the bonus, and ends waiting
 * for a choice. Stars are paid at once by SaveLevelData(), whereas coins go out through
 * FlyCoins(). GetReward() and NoThanks() are the two ways on, and both lead to the next button.
 * The records must be loaded before SaveLevelData() runs.
 */
#include "levelflow/CompletedScreen.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "ads/AdsController.h"
#include "analytics/AnalyticsWrapper.h"
#include "board/MoveCounter.h"
#include "board/TruckPlatform.h"
#include "levelflow/BuildOrder.h"
#include "levelflow/CoinFlying.h"
#include "levelflow/GameConfig.h"
#include "levelflow/GameManager.h"
#include "levelflow/MapType.h"
#include "levelflow/ProgressCont.h"
#include "platform/content/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace levelflow {

using platform::Engine;

namespace {
void Show(platform::GameObject* o, bool on) {
    if (o) o->SetActive(on);
}
bool Shown(const platform::GameObject* o) { return o && o->ActiveSelf(); }
void Fire(platform::Animator* a, const char* trigger) {
    if (a) a->SetTrigger(trigger);
}
void SetText(platform::Label* l, const std::string& text) {
    if (l) l->text = text;
}
// Rounds up, so a count from 0 to 30 shows 1 as soon as it starts to move and reaches 30 exactly
// at t = 1.
int CeilLerp(int from, int to, float t) { return static_cast<int>(std::ceil(platform::Mathf::Lerp(static_cast<float>(from), static_cast<float>(to), t))); }
}  // namespace

void CompletedScreen::Start() { Init(); }

// A copy made from a live screen gets its own token.
void CompletedScreen::Awake() { alive = std::make_shared<bool>(true); }

// The flag is cleared, not just released, so an ad callback that comes while the component's
// memory still exists also sees that the screen is gone.
void CompletedScreen::OnDestroy() { *alive = false; }

void CompletedScreen::Init() {
    LoadLevelsStarData();
    DisplayStarts();
    Show(next_button, false);
    Show(restart_button, false);
    Show(reward_button, false);
    Show(no_thanks_button, false);
    // The bonus badge comes up when the bonus is paid, not before.
    if (bonus_animator) Show(bonus_animator->game_object, false);
    GameManager* gm = GameManager::itself;
    if (gm && gm->home_made) {
        SetText(level_text, GameManager::LevelTitle(MAP_TYPE::BONUS, -1, Engine::ActiveScene().name));
    } else if (gm && gm->current_map == MAP_TYPE::BONUS) {
        SetText(level_text, Engine::ActiveScene().name);
    } else {
        // Set only for an ordinary level; BackToMap() later adds one to it to find the next level.
        level_number = BuildOrder::Content().LevelAt(Engine::ActiveScene().build_index);
        SetText(level_text, "Level " + std::to_string(level_number));
    }
    // Home leads to the area map; without one it would do nothing.
    Show(home_button, gm && (gm->home_made || gm->MapAvailable()));
    innited = true;
}

void CompletedScreen::LoadLevelsStarData() { levels_star_data = LevelsStarData::Load(); }

// Uses the screen's own counter first, then the board's, and gives 0 without either. When the
// counter has star images, those showing the full sprite are counted; otherwise its plain number
// is taken.
int CompletedScreen::MoveCounterStars() const {
    board::MoveCounter* counter = move_counter;
    if (!counter && board::TruckPlatform::itself) counter = board::TruckPlatform::itself->moves_counter;
    if (!counter) return 0;
    if (counter->stars_images.empty()) return counter->stars_count;
    int n = 0;
    for (const platform::Image* img : counter->stars_images)
        if (img && img->sprite == counter->full_star_sprite) ++n;
    return n;
}

void CompletedScreen::DisplayStarts() {
    SetText(stars_count, std::to_string(star_num));
    SetText(coins_count, "0");
    // This is the goal, while star_num is the number shown, which Update() raises one by one until
    // the two meet.
    collected_star_num = MoveCounterStars();
    // A home-made board shows its stars and keeps none.
    if (!GameManager::itself || !GameManager::itself->home_made) SaveLevelData(collected_star_num);
    state = STATE_BOUNCE_IN;
}

// Keeps the best result: a record of 1 with 3 stars now becomes 3 and earns 2 new stars, while 2
// stars against a record of 3 leave it at 3. A level without a record gets one even for 0 stars.
void CompletedScreen::SaveLevelData(int stars) {
    const std::string name = Engine::ActiveScene().name;
    LevelData* record = levels_star_data.GetLevelDataByName(name);
    AnalyticsWrapper::TrackLevelStarsCollected(name, std::to_string(stars));
    if (record) {
        if (record->stars_collected < stars) {
            new_stars_earned = stars - record->stars_collected;
            record->stars_collected = stars;
        }
    } else {
        int area = board::TruckPlatform::itself ? board::TruckPlatform::itself->area_type : MAP_TYPE::SUBURBS;
        levels_star_data.SetLevelData(name, stars, MAP_TYPE::Name(area));
        new_stars_earned = stars;
    }
    // The new stars are paid with the record, in the same save (the saved
    // data carries the star total in its copy of the counters): a process
    // ended right after the win keeps both, and a replay pays nothing twice.
    // The flying stars only show them.
    if (new_stars_earned > 0) {
        const int total = ProgressCont::AddToStoredStars(new_stars_earned, false);
        // Brings the running counter in line with the stored total, as the flying stars do not
        // save anything themselves.
        if (ProgressCont::itself) ProgressCont::itself->star_number = total;
    }
    levels_star_data.Store();
}

void CompletedScreen::FlyStars(int n) {
    ProgressCont* p = ProgressCont::itself;
    if (!p || !stars_count) return;
    platform::Vec2 at = CoinFlying::ScreenPositionOf(stars_count->transform());
    p->AddFlyingCoinsUI(p->flying_star, {at.x, at.y, 0.0f}, n, true, true);
}

void CompletedScreen::FlyCoins(int n) {
    ProgressCont* p = ProgressCont::itself;
    if (!p || !coins_count) return;
    platform::Vec2 at = CoinFlying::ScreenPositionOf(coins_count->transform());
    p->AddFlyingCoinsUI(p->flying_coin, {at.x, at.y, 0.0f}, n, false);
    // coins_paid is the running sum of the coins sent out and the goal CountPayout() counts to.
    // Without a ProgressCont or a coin label nothing flies and nothing is added.
    coins_paid += n;
}

// Counts the label up after a watched ad. A negative timer means idle; it runs outside the state
// switch because the ad payout has no state of its own.
void CompletedScreen::CountPayout(float dt) {
    if (payout_timer < 0) return;
    payout_timer += dt;
    float t = std::min(payout_timer / PAYOUT_COUNT_SECONDS, 1.0f);
    SetText(coins_count, std::to_string(CeilLerp(payout_from, coins_paid, t)));
    if (t < 1.0f) return;
    payout_timer = -1.0f;
    Show(count_sound_object, false);
}

void CompletedScreen::Update(float dt) {
    CountPayout(dt);
    const bool broke_stuff = ProgressCont::itself && ProgressCont::itself->broke_stuff;
    switch (state) {
        case STATE_BOUNCE_IN:
            // One star per stars_bounce_step seconds. star_num picks the animator before it is
            // raised, so the first star uses index 0.
            if (star_num < collected_star_num) {
                timer += dt;
                if (timer > stars_bounce_step) {
                    if (star_num < static_cast<int>(stars_animators.size())) Fire(stars_animators[star_num], "play");
                    if (GameManager::itself) GameManager::itself->PlaySoundEffect(star_sound);
                    timer = 0.0f;
                    star_num += 1;
                    SetText(stars_count, std::to_string(star_num));
                    Fire(stars_animator, "play");
                }
                break;
            }
            // A home-made board ends here: no stars or coins fly and no ad is offered.
            if (GameManager::itself && GameManager::itself->home_made) {
                NoThanks();
                break;
            }
            FlyStars(new_stars_earned);
            state = STATE_STARS_COLLECT;
            // With breakage these coins are not paid, so they are not counted on the label.
            Show(count_sound_object, !broke_stuff);
            Fire(coins_animator, "play");
            timer = 0.0f;
            coins_counted = 0;
            break;
        case STATE_STARS_COLLECT:
            if (!Shown(reward_button)) {
                // With three stars there is none left to give, so the offer shows coins only.
                bool full = collected_star_num >= 3;
                Show(reward_starts_and_coins, !full);
                Show(reward_only_coins, full);
                Show(reward_button, true);
            }
            if (!Shown(restart_button)) Show(restart_button, true);
            if (timer <= 1.0f) {
                timer += dt;
                // Counted even after breakage, when the label stays untouched, because the ad
                // reward is worked out from coins_counted.
                coins_counted = CeilLerp(0, star_num * COINS_PER_STAR, timer);
                if (!broke_stuff) SetText(coins_count, std::to_string(coins_counted));
                break;
            }
            Show(count_sound_object, false);
            timer = 0.0f;
            // Breakage skips the bonus state, and with it the only payment of these coins made
            // without an ad.
            if (broke_stuff) {
                Fire(bonus_animator, "wrong");
                Show(no_thanks_button, true);
                state = STATE_REWARD;
            } else {
                if (bonus_animator) {
                    Show(bonus_animator->game_object, true);
                    if (auto* badge = bonus_animator->game_object->GetComponent<platform::Label>())
                        badge->text = "+" + std::to_string(NO_BREAKAGE_BONUS);
                }
                Fire(bonus_animator, "correct");
                state = STATE_BONUS_COLLECT;
            }
            break;
        case STATE_BONUS_COLLECT: {
            timer += dt;
            // A local value, so coins_counted stays the fixed start of the count; writing it back
            // on each update would add the bonus on top of itself. After half a second's pause the
            // count takes one second: at timer 1.0 half the bonus is shown, at 1.5 all of it.
            int v = coins_counted;
            if (timer > 0.5f) {
                Show(count_sound_object, true);
                v = CeilLerp(coins_counted, coins_counted + NO_BREAKAGE_BONUS, timer - 0.5f);
                SetText(coins_count, std::to_string(v));
            }
            if (timer >= 1.5f) {
                Show(count_sound_object, false);
                coins_counted = v;
                // Pays the star coins and the bonus together, and only once, because the state
                // changes in the same step.
                FlyCoins(coins_counted);
                Show(no_thanks_button, true);
                state = STATE_REWARD;
            }
            break;
        }
        default:
            break;
    }
}

void CompletedScreen::GetReward() {
    // The callback holds only a weak reference, so a waiting ad does not keep the flag alive; it
    // touches this screen only if the flag still exists and is true.
    std::weak_ptr<bool> guard = alive;
    AdsController::ShowCompleteMultiplierAd([this, guard](bool watched) {
        if (auto g = guard.lock(); g && *g) OnAdFinished(watched);
    });
}

void CompletedScreen::OnAdFinished(bool watched) {
    if (!watched) return;
    if (collected_star_num <= 2) {
        // Fills the missing stars: with 2 shown, one more flies and star_num ends at 3. These
        // icons are for show, and SaveLevelData(3) below pays the difference to the record.
        for (; star_num <= 2; ++star_num) {
            if (star_num < static_cast<int>(stars_animators.size())) Fire(stars_animators[star_num], "play");
            FlyStars(1);
        }
        collected_star_num = 3;
        SetText(stars_count, std::to_string(star_num));
        Fire(stars_animator, "play");
        SaveLevelData(3);
    }
    // Comes on top of what was already paid. With 80 coins paid and counted, a multiplier of 2
    // would send 160 more and bring coins_paid to 240.
    FlyCoins(coins_counted * AD_COINS_MULTIPLIER);
    // The count starts from the number on the label: 80 in that case, but 0 after breakage, where
    // no coins were paid before.
    payout_from = coins_count ? std::atoi(coins_count->text.c_str()) : 0;
    payout_timer = 0.0f;
    Show(count_sound_object, true);
    Show(reward_button, false);
    Show(no_thanks_button, false);
    Show(next_button, true);
}

// Leaves the state switch with nothing more to do, and pays nothing itself.
void CompletedScreen::NoThanks() {
    state = STATE_COMPLETED;
    Show(reward_button, false);
    Show(no_thanks_button, false);
    Show(restart_button, true);
    Show(next_button, true);
}

// The order of the tests matters: a home-made board goes back to its own scene before any other
// rule applies. With driving off the next level follows directly, and the one after LAST_LEVEL is
// 1. Otherwise a puzzle level returns to its map, and any other kind goes to the reward screen.
void CompletedScreen::BackToMap() {
    GameManager* gm = GameManager::itself;
    if (!gm) return;
    if (gm->home_made) {
        gm->LoadSceneAtPath(gm->home_scene);
    } else if (GameConfig::driving_off) {
        int next = level_number + 1;
        gm->LoadLevel(next > LAST_LEVEL ? 1 : next);
    } else if (gm->current_map == MAP_TYPE::LEVEL) {
        gm->BackToMap();
    } else {
        gm->LoadBonusByName("Scenes/RewardScreen");
    }
}

void CompletedScreen::BackToMapFromPause() {
    // The pause menu can leave before Init() has run; without this load, SaveLevelData() would
    // look up and store a table that was never filled.
    if (!innited) LoadLevelsStarData();
    const bool home_made = GameManager::itself && GameManager::itself->home_made;
    if (home_made) {
        BackToMap();
        return;
    }
    // Zero stars cannot lower a record; this only adds one for a level that had none.
    if (!GameConfig::driving_off) SaveLevelData(0);
    if (GameConfig::driving_off) {
        if (GameManager::itself) GameManager::itself->BackToStartMenu();
    } else {
        BackToMap();
    }
}

void CompletedScreen::RestartLevel() {
    if (GameManager::itself) GameManager::itself->RestartLevel();
}

void CompletedScreen::Undo() {
    if (board::TruckPlatform::itself) board::TruckPlatform::itself->Undo();
}

void CompletedScreen::LoadScene() {
    if (GameManager::itself) GameManager::itself->LoadScene();
}

}  // namespace levelflow
