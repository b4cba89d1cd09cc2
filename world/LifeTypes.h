// Registers the area maps' traffic, pedestrians, dogs and breakable props.
#pragma once

namespace world {

void RegisterLifeTypes();

}  // namespace world
