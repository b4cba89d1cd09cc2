// Marks an object the level authoring tools may pick; no behaviour.
#pragma once

#include "platform/core/Component.h"

namespace board {

class PickObject : public platform::Component {};

}  // namespace board
