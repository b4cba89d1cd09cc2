// The look of the places where pieces must go: its renderers pulse between
// two colours. On a board cell (`cell` set) it shows `mark` only when the
// cell acts as a goal (bonus boards) and does nothing on other cells.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {
class MeshRenderer;
}

namespace board {

class CellObject;

class GoalGlow : public platform::Component {
public:
    std::vector<platform::MeshRenderer*> renderers;
    platform::Color color = {0.3f, 0.85f, 1.0f, 1.0f};
    platform::Color glow_color = {0.75f, 1.0f, 1.0f, 1.0f};
    float period = 1.4f;
    CellObject* cell = nullptr;
    platform::GameObject* mark = nullptr;

    void Start() override;
    void Update(float dt) override;

    // The pulse's colour at time t.
    platform::Color ColorAt(float t) const;

private:
    float time = 0.0f;
};

}  // namespace board
