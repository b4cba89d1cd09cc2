/*
 * Settles driving_off for this run; a stored value other than "off", even an unknown one, leaves
 * driving on unless forced_off is set.
 */
#include "levelflow/DrivingGroup.h"

#include "levelflow/GameConfig.h"
#include "services/SavedData.h"

namespace levelflow {

bool DrivingGroup::Decide(bool forced_off) {
    std::string group = Pebblin::SavedData::GetString(TEST_DRIVING_KEY, NONE);
    if (group == NONE) {
        group = ON;
        Pebblin::SavedData::SetString(TEST_DRIVING_KEY, group);
    }
    GameConfig::driving_off = forced_off || group == OFF;
    return GameConfig::driving_off;
}

}  // namespace levelflow
