// Registers the open world's component types with the content registry.
#pragma once

namespace world {

void RegisterWorldTypes();

}  // namespace world
