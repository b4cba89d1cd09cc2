#include "app/Commands.h"

#include "board/BoardTypes.h"
#include "levelflow/LevelflowTypes.h"

namespace app {

void RegisterGameTypes() {
    board::RegisterBoardTypes();
    levelflow::RegisterLevelflowTypes();
}

}  // namespace app
