// A car of the area's traffic. It drives its path at a fixed speed and
// stands for a while when the truck bumps into it; at start it keeps one of
// its body variants (its direct children) at random.
#pragma once

#include "world/PathWalker.h"

namespace world {

class TrafficCar : public PathWalker {
public:
    static constexpr float SPEED = 130.0f;

    bool do_not_randomize = false;

    TrafficCar() : PathWalker(SPEED) {}

protected:
    void ChooseLook() override;
};

}  // namespace world
