// The game's per-process state outside the scene: static fields of the game
// and its services that a new process starts with. A scenario resets them at
// its start and at every restart, so scenarios run one after another in one
// process behave as separate launches. A folder that adds such a static adds
// its reset here.
#pragma once

namespace app::scenario {

void ResetProcessState();
// Switches that follow from the content, as the game's own start sets them.
void ApplyContentSwitches();

}  // namespace app::scenario
