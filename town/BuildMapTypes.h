// Registers the build map's component types with their content fields.
#pragma once

namespace town {
void RegisterBuildMapTypes();
}
