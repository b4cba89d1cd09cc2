// One of a cell's alternative visual parts; its rotating container's
// orientation gives the direction of the part's walls.
#pragma once

#include "platform/core/Component.h"

namespace board {

class CellPart : public platform::Component {
public:
    platform::Transform* rotating_cont_transform = nullptr;

    // The container, or the part's own transform when none is authored.
    platform::Transform* RotatingTransform() const;
};

}  // namespace board
