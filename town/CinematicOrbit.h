// The build cinematic's animation: turns the rig about its vertical axis so
// its camera node circles the plot. Removing the component stops the turn
// where it is.
#pragma once

#include "platform/core/Component.h"

namespace town {

class CinematicOrbit : public platform::Component {
public:
    float degrees_per_second = 90.0f;

    void Update(float dt) override;
};

}  // namespace town
