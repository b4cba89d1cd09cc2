/*
 * Shows the body of the saved truck choice, falling back to truck_03 without one.
 */
#include "levelflow/IntroTruck.h"

#include "board/TruckPlatform.h"
#include "services/SavedData.h"

namespace levelflow {

void IntroTruck::UpdateTruck() {
    board::TruckPlatform::ShowTruckBody(Pebblin::SavedData::GetString("current_truck_selected", "truck_03"), trucks_skins);
}

}  // namespace levelflow
