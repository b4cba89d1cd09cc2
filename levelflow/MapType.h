// The level flow names the kinds of scenes as the board does.
#pragma once

#include "board/MapType.h"

namespace levelflow {
using board::MAP_TYPE;
}  // namespace levelflow
