// The look of a sliding piece at rest and after a swipe: its model bobs
// gently (animals also blink), hops when the piece's animator plays "jump",
// and gives a short push and spring back in the direction of the last swipe
// when the animator plays "right", "left", "up" or "down" (a landing, or a
// swipe that could not move the piece). Moves only the model, never the
// piece, so the board's positions stay exact.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {
class Animator;
}

namespace board {

class PieceMotion : public platform::Component {
public:
    platform::Transform* model = nullptr;
    platform::Animator* animator = nullptr;       // the piece's own (SlideObject's triggers)
    std::vector<platform::Transform*> eyes;      // squashed shut for a blink
    float bob_height = 0.06f;
    float bob_period = 1.6f;
    float hop_height = 0.5f;
    float push_distance = 0.3f;
    float blink_period = 3.0f;
    float blink_time = 0.14f;
    float reaction_time = 0.3f;                  // length of the animator's swipe and jump states

    void Start() override;
    void Update(float dt) override;

    // The model's offset in world axes at idle time t while the animator is
    // in `state` for `state_time` seconds ("" for none).
    platform::Vec3 Offset(float t, const std::string& state, float state_time) const;
    // Eye height scale at idle time t: 1 open, small while blinking.
    float EyeScale(float t) const;

private:
    platform::Vec3 rest_position;
    std::vector<platform::Vec3> eye_scales;
    float idle_time = 0.0f;
};

}  // namespace board
