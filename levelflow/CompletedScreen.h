// The level's completion and pause screen, as far as play needs it: the
// in-play undo button it shows and hides, the hint controller it holds, the
// home button and level caption, and the rating it reads from the move
// counter when it is shown.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace platform {
class Image;
class Label;
}  // namespace platform
namespace board {
class HintMoves;
}

namespace levelflow {

class CompletedScreen : public platform::Component {
public:
    platform::GameObject* undo_button_obj = nullptr;
    platform::GameObject* home_button = nullptr;
    platform::Label* pause_level_text = nullptr;
    board::HintMoves* hint_moves = nullptr;
    std::vector<platform::Image*> stars_images;
    std::string full_star_sprite = "star_full";
    std::string empty_star_sprite = "star_empty";
    int stars = 0;

    void OnEnable() override;
    void Undo();
};

}  // namespace levelflow
