/*
 * Shows the saved truck choice among the skins, or "truck_03" when none was saved.
 */
#include "levelflow/IntroTruck.h"

#include "services/SavedData.h"
#include "world/GarageLink.h"

namespace levelflow {

void IntroTruck::UpdateTruck() {
    world::GarageLink::SelectTruckByNameFromArray(Pebblin::SavedData::GetString("current_truck_selected", "truck_03"), trucks_skins);
}

}  // namespace levelflow
