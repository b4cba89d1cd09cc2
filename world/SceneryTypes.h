// Registers the map decoration and scenery combining component types.
#pragma once

namespace world {

void RegisterSceneryTypes();

}  // namespace world
