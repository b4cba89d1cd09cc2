// A wall the camera can see through: while it stands between the camera and
// the truck it moves to the render layer only the mask camera draws, and
// about a second after the camera stops hitting it, back to the normal one.
#pragma once

#include "platform/core/Component.h"

namespace world {

class MaskableObject : public platform::Component {
public:
    enum MASK_STATE { Normal = 0, Masked = 1 };
    static constexpr int MASKED_LAYER = 1;
    static constexpr int NORMAL_LAYER = 10;
    static constexpr float OFF_TIME = 1.0f;

    MASK_STATE mask_state = Normal;
    float off_timer = 0;

    void Update(float dt) override;
    void OnDisable() override;
    void SetMask();

private:
    void SetLayer(int layer);
};

}  // namespace world
