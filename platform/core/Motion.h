// The player's reduced-motion choice, read by whatever moves for show:
// with it, confetti and screen flashes stay off and tweens are shorter.
#pragma once

namespace platform {

class Motion {
public:
    static constexpr float REDUCED_TWEEN_SCALE = 0.5f;

    static bool Reduced();
    static void SetReduced(bool reduced);
    // What a tween's length is multiplied by.
    static float TweenScale() { return Reduced() ? REDUCED_TWEEN_SCALE : 1.0f; }
};

}  // namespace platform
