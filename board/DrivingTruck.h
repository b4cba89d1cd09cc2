// The truck the player drives in the open world, as the board's tutorials
// see it: its driving state (1 run, 6 stop, 8 transit, 9 into garage,
// 10 out of garage, 11 parked). The open world's truck controller derives
// from it and publishes itself while it is enabled.
#pragma once

#include "platform/core/Component.h"

namespace board {

class DrivingTruck : public platform::Component {
public:
    static constexpr int STATE_RUN = 1;
    static constexpr int STATE_STOP = 6;
    static constexpr int STATE_TRANSIT = 8;
    static constexpr int STATE_INTO_GARAGE = 9;
    static constexpr int STATE_OUT_OF_GARAGE = 10;
    static constexpr int STATE_PARKED = 11;

    static inline DrivingTruck* itself = nullptr;

    virtual int DrivingState() const = 0;
};

}  // namespace board
