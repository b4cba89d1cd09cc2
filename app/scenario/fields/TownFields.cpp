// Readable fields of the build map and the garage showroom.
#include "app/scenario/ScenarioFields.h"
#include "town/BuildingMapUI.h"
#include "town/BuildingPlaceholder.h"
#include "town/Garage.h"

namespace app::scenario {
namespace {

// Registers readers for the build map, its placeholders and the garage. Most BuildingMapUI and
// Garage state is read from the component handed in, but the garage's "state" belongs to the
// class.
SLIDEHAUL_SCENARIO_FIELDS(TownFields) {
    using town::BuildingMapUI;
    // The quoted name repeats the member's spelling, and scenarios have to use it letter for
    // letter.
    ScenarioFields::Add("BuildingPlaceholder", "isOcuppied", &town::BuildingPlaceholder::isOcuppied);
    ScenarioFields::Add("BuildingMapUI", "panel_shown",
                        [](const platform::Component& c) { return nlohmann::json(static_cast<const BuildingMapUI&>(c).ReturnSelectionUIState()); });
    ScenarioFields::Add("BuildingMapUI", "cinematic_running",
                        [](const platform::Component& c) { return nlohmann::json(static_cast<const BuildingMapUI&>(c).CinematicRunning()); });
    // Gives only the number of entries in the list, not the entries.
    ScenarioFields::Add("BuildingMapUI", "buildings",
                        [](const platform::Component& c) { return nlohmann::json(static_cast<const BuildingMapUI&>(c).m_buildings.buildings.size()); });
    // The component is ignored because state is static: every Garage gives the same value.
    ScenarioFields::Add("Garage", "state", [](const platform::Component&) { return nlohmann::json(town::Garage::state); });
    ScenarioFields::Add("Garage", "current_truck_selected", &town::Garage::current_truck_selected);
    ScenarioFields::Add("Garage", "current_truck_index", &town::Garage::current_truck_index);
}

}  // namespace
}  // namespace app::scenario
