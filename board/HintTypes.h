#pragma once

namespace board {

// Registers the hint controller, the tutorials and the obstacles with their
// fields and operations.
void RegisterHintTypes();

}  // namespace board
