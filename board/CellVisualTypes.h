// Registers the cell visual and level authoring component types.
#pragma once

namespace board {

void RegisterCellVisualTypes();

}  // namespace board
