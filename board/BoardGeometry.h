#pragma once
// Measures and comparisons of the board's grid that the pieces share.

#include "platform/core/Math.h"

namespace board {

// Cells are two units across: a piece covers this far on each side of the
// centre of every cell it stands on.
inline constexpr float HALF_CELL = 1.0f;

// Positions and moves on the board are whole grid steps, so two of them are
// the same when they differ only by rounding.
inline bool SameVector(platform::Vec3 a, platform::Vec3 b) { return (a - b).SqrLength() < 1e-10f; }

}  // namespace board
