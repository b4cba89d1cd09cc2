// The open world counts the stars of its areas as the level flow does.
#pragma once

#include "levelflow/StarRequirement.h"

namespace world {
using levelflow::STAR_REQUIREMENT;
}  // namespace world
