#pragma once

namespace levelflow {

// Registers the completion screen, the coin and star display, the flying
// reward icons and the hint button with their fields and operations.
void RegisterRewardTypes();

}  // namespace levelflow
