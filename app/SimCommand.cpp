#include "app/Commands.h"

namespace app {

// The level simulation arrives with the puzzle board.
CLI::App* AddSimCommand(CLI::App&) { return nullptr; }
int RunSimCommand() { return 2; }

}  // namespace app
