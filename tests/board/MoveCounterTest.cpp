/*
 * Checks how a budget of moves turns into stars, a label and a bar, without stepping frames: Make
 * builds a small HUD, and the tests call MinusMove directly and read the results. A tier is spent
 * down to 0 moves, and the next move costs a star and opens the next tier. MinusMove(-1) is undo
 * and must retrace the same path, across tier borders too.
 */
#include <gtest/gtest.h>

#include "board/MoveCounter.h"
#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

using board::MoveCounter;
using platform::Engine;

namespace {

struct Counter {
    MoveCounter* counter;
    platform::Label* label;
    platform::Image* bar;
    std::vector<platform::Image*> stars;
};

// The label and images are wired before Init and Start, which are called by hand because no frame
// runs here.
Counter Make(int gold) {
    Engine::Reset();
    platform::GameObject* g = Engine::CreateObject("Hud");
    Counter c;
    c.label = Engine::CreateObject("Text", &g->transform)->AddComponent<platform::Label>();
    c.bar = Engine::CreateObject("Bar", &g->transform)->AddComponent<platform::Image>();
    c.bar->fill_amount = 0.5f;  // authored fill stays until the first move
    for (int i = 0; i < 3; ++i) c.stars.push_back(Engine::CreateObject("Star", &g->transform)->AddComponent<platform::Image>());
    c.counter = g->AddComponent<MoveCounter>();
    c.counter->moves_counter = c.label;
    c.counter->progress_bar = c.bar;
    c.counter->stars_images = c.stars;
    c.counter->Init(gold);
    c.counter->Start();
    return c;
}

int FullStars(const Counter& c) {
    int n = 0;
    for (auto* s : c.stars) n += s->sprite == c.counter->full_star_sprite;
    return n;
}

TEST(MoveCounter, TiersOfABudget) {
    struct Case {
        int gold;
        std::vector<int> second_tier;
    };
    // The second tier is half the budget rounded up: 5 gives 3, 7 gives 4, and 1 still gives 1.
    for (auto [gold, second] : std::vector<std::pair<int, int>>{{5, 3}, {4, 2}, {1, 1}, {7, 4}}) {
        Counter c = Make(gold);
        EXPECT_EQ(c.counter->stars_moves, (std::vector<int>{0, second, gold})) << gold;
        EXPECT_EQ(c.label->text, std::to_string(gold));
        EXPECT_EQ(FullStars(c), 3);
        EXPECT_FLOAT_EQ(c.bar->fill_amount, 0.5f);
    }
}

// After each move of a budget-5 level: stars, moves left, label and bar.
TEST(MoveCounter, SpendingBudgetFive) {
    struct Step {
        int stars, left;
        const char* text;
        float bar;
    };
    // Moves 1 to 5 lower the bar from 1.0 to 0.8 in steps of 0.2 / 5 = 0.04. Move 6 costs a star
    // and shows the new tier's full 3, so moves 6 to 9 are played at two stars. From move 10 the
    // bar rests at 0.4, and the label stays at 0 while moves_left goes negative.
    std::vector<Step> steps = {
        {3, 4, "4", 0.96f}, {3, 3, "3", 0.92f}, {3, 2, "2", 0.88f}, {3, 1, "1", 0.84f}, {3, 0, "0", 0.8f},
        {2, 3, "3", 0.8f},  {2, 2, "2", 0.6f + 0.2f * 2 / 3}, {2, 1, "1", 0.6f + 0.2f / 3}, {2, 0, "0", 0.6f},
        {1, 0, "0", 0.4f},  {1, -1, "0", 0.4f}, {1, -2, "0", 0.4f},
    };
    Counter c = Make(5);
    for (size_t i = 0; i < steps.size(); ++i) {
        c.counter->MinusMove(1);
        EXPECT_EQ(c.counter->stars_count, steps[i].stars) << "move " << i + 1;
        EXPECT_EQ(c.counter->moves_left, steps[i].left) << "move " << i + 1;
        EXPECT_EQ(c.label->text, steps[i].text) << "move " << i + 1;
        EXPECT_NEAR(c.bar->fill_amount, steps[i].bar, 1e-5) << "move " << i + 1;
        EXPECT_EQ(FullStars(c), steps[i].stars) << "move " << i + 1;
    }
    for (int i = 0; i < 100; ++i) c.counter->MinusMove(1);
    EXPECT_EQ(c.counter->stars_count, 1);
}

TEST(MoveCounter, UndoRestoresEveryTierExactly) {
    for (int gold : {1, 2, 4, 5, 9}) {
        Counter c = Make(gold);
        std::vector<std::tuple<int, int, int>> trail;  // stars, left, gold before each move
        // This runs well into the one-star tier: a budget of 5 gets there at move 10 and goes on
        // to move 18.
        for (int i = 0; i < 3 * gold + 3; ++i) {
            trail.emplace_back(c.counter->stars_count, c.counter->moves_left, c.counter->moves_gold);
            c.counter->MinusMove(1);
        }
        for (int i = static_cast<int>(trail.size()) - 1; i >= 0; --i) {
            c.counter->MinusMove(-1);
            auto [stars, left, tier] = trail[i];
            EXPECT_EQ(c.counter->stars_count, stars) << "gold " << gold << " undo to move " << i;
            EXPECT_EQ(c.counter->moves_left, left) << "gold " << gold << " undo to move " << i;
            EXPECT_EQ(c.counter->moves_gold, tier) << "gold " << gold << " undo to move " << i;
        }
        EXPECT_EQ(c.label->text, std::to_string(gold));
        // A full undo leaves 1.0, not the authored 0.5, because the moves have rewritten the bar.
        EXPECT_FLOAT_EQ(c.bar->fill_amount, 1.0f);
    }
}

TEST(MoveCounter, UndoOfTheMoveThatLostAStar) {
    Counter c = Make(5);
    for (int i = 0; i < 6; ++i) c.counter->MinusMove(1);
    ASSERT_EQ(c.counter->stars_count, 2);
    // The undo must return to 0 left of 5, not add one to the 3 left in the new tier.
    c.counter->MinusMove(-1);
    EXPECT_EQ(c.counter->stars_count, 3);
    EXPECT_EQ(c.counter->moves_left, 0);
    EXPECT_EQ(c.counter->moves_gold, 5);
    EXPECT_FLOAT_EQ(c.bar->fill_amount, 0.8f);
}

// With empty tiers each of the two moves loses a star, and the bar takes the lower end of the
// two-star range, 0.6, instead of working out 0 / 0.
TEST(MoveCounter, ZeroBudgetDoesNotDivideByZero) {
    Counter c = Make(0);
    c.counter->MinusMove(1);
    EXPECT_EQ(c.counter->stars_count, 2);
    EXPECT_FLOAT_EQ(c.bar->fill_amount, 0.6f);
    c.counter->MinusMove(1);
    EXPECT_EQ(c.counter->stars_count, 1);
    Engine::Reset();
}

}  // namespace
