// Registers the workshop's component types with their content fields.
#pragma once

namespace workshop {
void RegisterWorkshopTypes();
}
