/*
 * Registers the component types of the board, levelflow, town and world folders, one call per
 * group; a new group of types needs its own call in this function.
 */
#include "app/Commands.h"

#include "board/BoardTypes.h"
#include "board/CellVisualTypes.h"
#include "board/HintTypes.h"
#include "levelflow/LevelflowTypes.h"
#include "levelflow/RewardTypes.h"
#include "levelflow/ScreenTypes.h"
#include "town/AreaPanelTypes.h"
#include "world/WorldTypes.h"

namespace app {

void RegisterGameTypes() {
    board::RegisterBoardTypes();
    board::RegisterCellVisualTypes();
    levelflow::RegisterLevelflowTypes();
    board::RegisterHintTypes();
    levelflow::RegisterRewardTypes();
    levelflow::RegisterScreenTypes();
    town::RegisterAreaPanelTypes();
    world::RegisterWorldTypes();
}

}  // namespace app
