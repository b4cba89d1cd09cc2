// The level's move budget on screen: moves left, three star icons and a
// progress bar. Running out of moves lowers the rating instead of failing;
// undone moves give moves (and a lost star) back.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace platform {
class Image;
class Label;
}  // namespace platform

namespace board {

class MoveCounter : public platform::Component {
public:
    platform::Label* moves_counter = nullptr;
    std::vector<platform::Image*> stars_images;
    std::string full_star_sprite = "star_full";
    std::string empty_star_sprite = "star_empty";
    platform::Image* progress_bar = nullptr;

    int moves_left = 0;
    int moves_gold = 0;
    int stars_count = 3;
    std::vector<int> stars_moves = {0, 0, 0};

    void Start() override;

    void Init(int gold_moves);
    void MinusMove(int n);
    void SetMovesText();
    void DisplayStars();
    float ProgressFill() const;
};

}  // namespace board
