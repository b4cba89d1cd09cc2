/*
 * Creates floor cells on request and remembers them in all_objects, which Start empties.
 */
#include "board/LevelMaker.h"

#include "platform/core/Engine.h"

namespace board {

void LevelMaker::Start() {
    all_objects.clear();
    // Indexed as grid[x][z], 8 columns of 10 null entries.
    grid.assign(X_CELL_COUNT, std::vector<CellObject*>(Z_CELL_COUNT, nullptr));
}

platform::GameObject* LevelMaker::AddObject() {
    if (floor.Empty()) return nullptr;
    platform::GameObject* cell = platform::Engine::Instantiate(floor.path, GetNewPos(), platform::Quat{}, level_map_cont);
    if (cell) all_objects.push_back(cell);
    return cell;
}

}  // namespace board
