// The tutorial finger as a hand that shows the swipe: it presses on the
// piece, slides along `travel` and lifts, over and over, with its shadow
// under it. It waits unseen until the level is in play and hides the
// finger once the player has a piece in motion.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {
class Image;
}

namespace board {

class SwipeHand : public platform::Component {
public:
    platform::Image* hand = nullptr;
    platform::Image* shadow = nullptr;
    platform::Vec2 travel = {170, 0};          // reference pixels per swipe
    platform::Vec2 shadow_offset = {14, -18};
    float period = 1.5f;

    void OnEnable() override;
    void Update(float dt) override;

    struct Pose {
        platform::Vec2 offset;   // of the hand from its rest point
        float lift = 0;          // 0 pressed on the screen, 1 raised
        float alpha = 1;
    };
    // Where the hand is at time t of its loop.
    Pose PoseAt(float t) const;

private:
    float time = 0.0f;
    std::vector<platform::Image*> hand_images;   // the hand and what is drawn on it
    std::vector<platform::Color> hand_colors;
    platform::Color shadow_color;
    bool colors_taken = false;
    void Apply(bool in_play);
};

}  // namespace board
