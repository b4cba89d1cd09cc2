/*
 * Each frame turns the animator's state name and time into the curtain's alpha, scaled by the
 * alpha the curtain had at Start.
 */
#include "levelflow/TransitionCurtain.h"

#include <algorithm>

#include "platform/content/Animator.h"
#include "platform/ui/Image.h"

namespace levelflow {

void TransitionCurtain::Start() {
    // Read before the first Update, which overwrites this same alpha.
    if (curtain) full_alpha = curtain->color.a;
    Update(0.0f);
}

float TransitionCurtain::Opacity(const std::string& state, float state_time) const {
    float k = std::clamp(state_time / fade_time, 0.0f, 1.0f);
    if (state == "cover") return k;
    if (state == "reveal") return 1.0f - k;
    return 0.0f;
}

void TransitionCurtain::Update(float) {
    if (!curtain) return;
    float a = animator ? Opacity(animator->CurrentStateName(), animator->StateTime()) : 0.0f;
    curtain->color.a = full_alpha * a;
}

}  // namespace levelflow
