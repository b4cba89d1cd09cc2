// Marks the object that holds a level's truck platform set-up.
#pragma once

#include "platform/core/Component.h"

namespace board {

class TruckPlatformSetup : public platform::Component {};

}  // namespace board
