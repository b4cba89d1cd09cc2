#pragma once

namespace levelflow {

// Registers the component types of the level flow with their fields and operations.
void RegisterLevelflowTypes();

}  // namespace levelflow
