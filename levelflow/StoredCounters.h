// The integers of the preference store that the game pays and spends with:
// the coin and star totals and the level counters. The saved data keeps a
// copy of them (Pebblin::SavedData::mirrored_preferences), so a preference
// store that was damaged and made anew gets them back.
#pragma once

#include <string>
#include <vector>

namespace levelflow {

inline const std::vector<std::string> STORED_COUNTERS = {"total_coins",           "total_stars",   "current_level",
                                                         "current_phantom_level", "levels_played", "last_map_used"};

}  // namespace levelflow
