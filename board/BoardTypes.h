#pragma once

namespace board {

// Registers every component type of the puzzle board with its fields.
void RegisterBoardTypes();

}  // namespace board
