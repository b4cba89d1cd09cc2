// Readable fields of the cargo stack and the delivery orders.
#include "app/scenario/ScenarioFields.h"
#include "world/CargoBox.h"
#include "world/CargoManager.h"
#include "world/MissionManager.h"
#include "world/MissionTarget.h"

namespace app::scenario {
namespace {

// Registers readers for cargo boxes, the cargo manager and the delivery missions. Nearly all are
// member pointers; the cargo count comes from a method and so needs a lambda.
SLIDEHAUL_SCENARIO_FIELDS(WorldLifeFields) {
    using world::CargoBox;
    using world::CargoManager;
    using world::MissionManager;
    ScenarioFields::Add("CargoBox", "state", &CargoBox::state);
    // GetCargoCount is called on a const reference, so it has to stay a const method for this to
    // compile. The cast is unchecked and relies on the type name beside it.
    ScenarioFields::Add("CargoManager", "cargo_count",
                        [](const platform::Component& c) { return nlohmann::json(static_cast<const CargoManager&>(c).GetCargoCount()); });
    ScenarioFields::Add("MissionManager", "state", &MissionManager::state);
    ScenarioFields::Add("MissionManager", "mission_num", &MissionManager::mission_num);
    ScenarioFields::Add("MissionManager", "cargo_num", &MissionManager::cargo_num);
    ScenarioFields::Add("MissionManager", "deliver_timer", &MissionManager::deliver_timer);
    ScenarioFields::Add("MissionManager", "coin_number", &MissionManager::coin_number);
    ScenarioFields::Add("MissionManager", "mission_cargo", &MissionManager::mission_cargo);
    ScenarioFields::Add("MissionManager", "mission_target", &MissionManager::mission_target);
}

}  // namespace
}  // namespace app::scenario
