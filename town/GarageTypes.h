// Registers the garage showroom's component types with their content fields.
#pragma once

namespace town {
void RegisterGarageTypes();
}
