// Which levels of the level list can be played. In every open area (star
// total at least its requirement) the played levels, the first unplayed
// level of the whole list and each area's first level are playable; the
// others are locked. The last unplayed opening is the one "play next" starts.
#pragma once

#include <string>
#include <vector>

#include "levelflow/LevelListScriptableObject.h"

namespace levelflow {

class LevelsStarData;

struct LevelLock {
    int level_num = 0;
    int stars = 0;
    bool locked = true;
    bool unplayed_opening = false;   // open without a star record
};

struct AreaLocks {
    LevelListScriptableObject list;
    bool open = false;
    std::vector<LevelLock> levels;
};

class LevelLocks {
public:
    static std::vector<AreaLocks> Build(const std::vector<LevelListScriptableObject>& lists, int total_stars,
                                        LevelsStarData& records);
    // The level "play next" starts: the last unplayed opening, 1 when there is none.
    static int NextLevel(const std::vector<AreaLocks>& areas);
    // What a locked button says when tapped.
    static std::string LockMessage(int stars_to_unlock, int current_stars);
    // The message of an area that needs more stars.
    static std::string StarsMessage(int stars_to_unlock);
};

}  // namespace levelflow
