// Marks an object placed by the level authoring tools; no behaviour.
#pragma once

#include "platform/core/Component.h"

namespace board {

class LevelObject : public platform::Component {};

}  // namespace board
