// One configured place for an ad: a keyword bound to one ad unit, with the
// priority and fill rate the choice among candidates uses. The class also
// holds the keyword vocabulary and its forced and soft classes.
#pragma once

#include <array>
#include <string>

#include "ads/AdLocationKeyword.h"

namespace Pebblin {

// Declared only: this class and AdData point at each other, and a pointer needs no full type.
class AdData;

// The const string inside the keyword rules out assignment, so lists of places are sorted and
// swapped as pointers.
class AdLocation {
public:
    AdLocationKeyword keyword;
    int location_id = 0;
    int campaign_id = 0;
    int ad_id = 0;
    // A relative weight, not a percentage: among ready candidates, 1 against 3 is picked in about
    // a quarter of the draws.
    double fill_rate = 0.0;
    // Lower values come first. This orders the candidates before the weighted pick and so the
    // fallbacks tried after it; it does not change the odds of the pick.
    int priority = 0;
    // Not owned, and null until the configuration is read. Several places can share one unit, so a
    // single load makes all of them ready and a single show uses it up for all of them.
    AdData* ad = nullptr;

    AdLocation(AdLocationKeyword location_keyword, int location_id_, int campaign_id_, int ad_id_, double fill_rate_, int priority_)
        : keyword(std::move(location_keyword)), location_id(location_id_), campaign_id(campaign_id_), ad_id(ad_id_),
          fill_rate(fill_rate_), priority(priority_) {}

    // The strings are matched exactly against the configured location names, so changing one cuts
    // the place off from its configured ads.
    static inline const AdLocationKeyword KEYWORD_START{"start"};
    // The console log asks for this place and for movie_theater by literal string, so a rename has
    // to be made there too.
    static inline const AdLocationKeyword KEYWORD_BETWEEN_SCENES{"between_scenes"};
    static inline const AdLocationKeyword KEYWORD_MOVIE_THEATER{"movie_theater"};
    static inline const AdLocationKeyword KEYWORD_SCENE_BANNER{"scene_banner"};
    // The branch-end location is called "forced".
    static inline const AdLocationKeyword KEYWORD_BRANCH_END{"forced"};
    static inline const AdLocationKeyword KEYWORD_PURCHASE_BRANCH{"purchase_branch"};
    static inline const AdLocationKeyword KEYWORD_PURCHASE_UNLOCK_ALL{"purchase_unlock_all"};
    static inline const AdLocationKeyword KEYWORD_PURCHASE_TIME_LIMIT{"purchase_time_limit"};
    // The string has no underscore between "dress" and "up", unlike the constant.
    static inline const AdLocationKeyword KEYWORD_DRESS_UP_ITEM{"dressup_item"};
    static inline const AdLocationKeyword KEYWORD_DECORATE_ITEM{"decorate_item"};
    static inline const AdLocationKeyword KEYWORD_DRAWING_COLOR{"drawing_color"};
    static inline const AdLocationKeyword KEYWORD_DRAWING_ITEM{"drawing_item"};
    static inline const AdLocationKeyword KEYWORD_MAIN_MAP_PANEL{"main_map_panel"};
    static inline const AdLocationKeyword KEYWORD_MAP_PANEL{"map_panel"};
    static inline const AdLocationKeyword KEYWORD_START_PANEL{"start_panel"};
    static inline const AdLocationKeyword KEYWORD_PURCHASE_LIVE{"purchase_live"};
    static inline const AdLocationKeyword KEYWORD_INCREASE_STATUS{"increase_status"};
    static inline const AdLocationKeyword KEYWORD_DRAG_ITEM{"drag_and_drop_item"};
    static inline const AdLocationKeyword KEYWORD_REWARD_COINS{"reward_coins"};
    static inline const AdLocationKeyword KEYWORD_DOUBLE_COINS{"double_coins"};
    static inline const AdLocationKeyword KEYWORD_TOOL_UNLOCK{"tool_unlock"};
    static inline const AdLocationKeyword KEYWORD_NOT_ENOUGH_COINS{"not_enough_coins"};
    static inline const AdLocationKeyword KEYWORD_TIMED_GIFT{"timed_gift"};
    static inline const AdLocationKeyword KEYWORD_CUSTOM_MORE_APPS{"custom_more_apps"};
    static inline const AdLocationKeyword KEYWORD_WATCH_AD_BUTTON{"watch_ad_button"};
    // Forced, but held back only by the general forced-ad timer; the second, branch-end timer
    // applies to "forced" alone.
    static inline const AdLocationKeyword KEYWORD_BRANCH_START_END{"branch_start_end"};
    static inline const AdLocationKeyword KEYWORD_DEBUG_CONSOLE{"debug_console"};

    // Places where an ad interrupts play unasked: rate-limited, and shown
    // only while interstitials are enabled.
    static inline const std::array<const AdLocationKeyword*, 4> forced_locations = {
        &KEYWORD_START, &KEYWORD_BETWEEN_SCENES, &KEYWORD_BRANCH_END, &KEYWORD_BRANCH_START_END};
    // Panel and opt-in places, the only ones a ".full" build shows.
    static inline const std::array<const AdLocationKeyword*, 4> soft_locations = {
        &KEYWORD_START_PANEL, &KEYWORD_MAIN_MAP_PANEL, &KEYWORD_MAP_PANEL, &KEYWORD_MOVIE_THEATER};
    // Every keyword of the table but the debug console's.
    static inline const std::array<const AdLocationKeyword*, 26> all_locations = {
        &KEYWORD_START,           &KEYWORD_BETWEEN_SCENES,      &KEYWORD_MOVIE_THEATER,       &KEYWORD_SCENE_BANNER,
        &KEYWORD_BRANCH_END,      &KEYWORD_PURCHASE_BRANCH,     &KEYWORD_PURCHASE_UNLOCK_ALL, &KEYWORD_PURCHASE_TIME_LIMIT,
        &KEYWORD_DRESS_UP_ITEM,   &KEYWORD_DECORATE_ITEM,       &KEYWORD_DRAWING_COLOR,       &KEYWORD_DRAWING_ITEM,
        &KEYWORD_MAIN_MAP_PANEL,  &KEYWORD_MAP_PANEL,           &KEYWORD_START_PANEL,         &KEYWORD_PURCHASE_LIVE,
        &KEYWORD_INCREASE_STATUS, &KEYWORD_DRAG_ITEM,           &KEYWORD_REWARD_COINS,        &KEYWORD_DOUBLE_COINS,
        &KEYWORD_TOOL_UNLOCK,     &KEYWORD_NOT_ENOUGH_COINS,    &KEYWORD_TIMED_GIFT,          &KEYWORD_CUSTOM_MORE_APPS,
        &KEYWORD_WATCH_AD_BUTTON, &KEYWORD_BRANCH_START_END};

    // Both tests take the plain string, and one that is in neither table, such as "reward_coins",
    // is neither forced nor soft: no timer holds it back, but a ".full" build refuses it.
    static bool IsLocationForced(const std::string& location);
    static bool IsLocationSoft(const std::string& location);
};

}  // namespace Pebblin
