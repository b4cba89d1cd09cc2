/*
 * Splits the budget into three tiers, one per star, and MinusMove steps between them when the
 * count crosses a tier's edge. Init has to set the tiers before moves are counted. After that
 * MinusMove refreshes icons, bar and text together.
 */
#include "board/MoveCounter.h"

#include <cmath>

#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace board {

void MoveCounter::Start() { DisplayStars(); }

void MoveCounter::Init(int gold) {
    moves_gold = moves_left = gold;
    stars_moves = {0, static_cast<int>(std::ceil(gold * 0.5)), gold};
    stars_count = 3;
    SetMovesText();
}

void MoveCounter::MinusMove(int n) {
    moves_left -= n;
    // With gold 5 the tiers are 0, 3 and 5. The sixth move reaches -1, so two stars remain with 3
    // moves; undoing it gives 4 > 3, which restores three stars with 0 left.
    if (moves_left < 0 && stars_count > 1) {
        stars_count -= 1;
        moves_gold = moves_left = stars_moves[stars_count - 1];
    } else if (moves_left >= 0 && moves_left > moves_gold && stars_count < 3) {
        stars_count += 1;
        moves_left = 0;
        moves_gold = stars_moves[stars_count - 1];
    }
    for (size_t i = 0; i < stars_images.size(); ++i)
        if (stars_images[i]) stars_images[i]->sprite = static_cast<int>(i) < stars_count ? full_star_sprite : empty_star_sprite;
    if (progress_bar) progress_bar->fill_amount = ProgressFill();
    SetMovesText();
}

float MoveCounter::ProgressFill() const {
    // A tier with no budget (a level authored with 0 moves) shows its floor.
    float ratio = moves_gold > 0 ? static_cast<float>(moves_left) / static_cast<float>(moves_gold) : 0.0f;
    switch (stars_count) {
        case 1: return 0.4f;
        case 2: return 0.6f + 0.2f * ratio;
        case 3: return 0.8f + 0.2f * ratio;
        default: return 0.0f;
    }
}

void MoveCounter::SetMovesText() {
    // At one star the count keeps falling below zero, so undos can retrace it.
    if (moves_counter) moves_counter->text = moves_left < 0 ? "0" : std::to_string(moves_left);
}

void MoveCounter::DisplayStars() {
    for (platform::Image* image : stars_images)
        if (image) image->sprite = full_star_sprite;
}

}  // namespace board
