// Marker component of the authored solution objects; it has no behaviour.
#pragma once

#include "platform/core/Component.h"

namespace board {

class MoveData : public platform::Component {};

}  // namespace board
