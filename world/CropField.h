// A field of crops the truck flattens as it drives through: the truck's
// farm-land ray finds one on the hit collider or above it and asks it to
// draw at the hit's texture coordinate. The decoration's crop field derives
// from it.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace world {

class CropField : public platform::Component {
public:
    virtual void DrawTexture(platform::Vec2 position) = 0;
};

}  // namespace world
