/*
 * Drives the pulse from accumulated frame time; on a cell that is no goal, Start disables the
 * component so no recolouring takes place.
 */
#include "board/GoalGlow.h"

#include <cmath>

#include "board/CellObject.h"
#include "platform/core/GameObject.h"
#include "platform/core/Motion.h"
#include "platform/render/MeshRenderer.h"

namespace board {

void GoalGlow::Start() {
    if (!cell) return;
    if (mark) mark->SetActive(cell->act_as_goal);
    if (!cell->act_as_goal) SetEnabled(false);
}

platform::Color GoalGlow::ColorAt(float t) const {
    // A cosine wave from 0 to 1 and back: with period 1.4, t = 0 gives k = 0 and t = 0.7 gives 1.
    float k = 0.5f * (1.0f - std::cos(2.0f * platform::PI * t / period));
    return platform::Color::Lerp(color, glow_color, k);
}

void GoalGlow::Update(float dt) {
    time += dt;
    // A steady mark for players who asked for calm motion.
    platform::Color c = platform::Motion::Reduced() ? color : ColorAt(time);
    for (platform::MeshRenderer* r : renderers)
        if (r) r->color = c;
}

}  // namespace board
