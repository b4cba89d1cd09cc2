/*
 * Works out lock states from the area lists, the star total and the saved records. Build makes the
 * table and NextLevel picks the level to start from it; the message methods supply the text for
 * what stays locked.
 */
#include "levelflow/LevelLocks.h"

#include "levelflow/GameManager.h"
#include "levelflow/LevelsStarData.h"

namespace levelflow {

std::vector<AreaLocks> LevelLocks::Build(const std::vector<LevelListScriptableObject>& lists, int total_stars,
                                         LevelsStarData& records) {
    std::vector<AreaLocks> areas;
    // Shared by all areas, so only one unplayed level is opened in list order; area openers are
    // the exception.
    bool unlocked_seen = false;
    for (const LevelListScriptableObject& list : lists) {
        AreaLocks area;
        area.list = list;
        area.open = total_stars >= list.star_requirement;
        for (int n = list.first_level; n <= list.last_level; ++n) {
            LevelLock lock;
            lock.level_num = n;
            if (area.open) {
                if (LevelData* record = records.GetLevelDataByName(GameManager::GetLevelFullName(n))) {
                    lock.locked = false;
                    lock.stars = record->stars_collected;
                } else if (!unlocked_seen || n == list.first_level) {
                    // With levels 1 to 3 played, 4 opens and 5 stays locked; 13 opens too if Farm
                    // has its stars, because it is that area's first level.
                    lock.locked = false;
                    lock.unplayed_opening = true;
                    unlocked_seen = true;
                }
            }
            area.levels.push_back(lock);
        }
        areas.push_back(std::move(area));
    }
    return areas;
}

// Later openings overwrite earlier ones: with 4 and 13 both open and unplayed, the result is 13.
int LevelLocks::NextLevel(const std::vector<AreaLocks>& areas) {
    int next = 1;
    for (const AreaLocks& area : areas)
        for (const LevelLock& lock : area.levels)
            if (lock.unplayed_opening) next = lock.level_num;
    return next;
}

std::string LevelLocks::LockMessage(int stars_to_unlock, int current_stars) {
    // Having exactly the required stars is enough, so the reason left is the unplayed level before
    // it.
    if (current_stars < stars_to_unlock) return StarsMessage(stars_to_unlock);
    return "Play previous level\nto unlock it.";
}

std::string LevelLocks::StarsMessage(int stars_to_unlock) {
    return "You need to collect " + std::to_string(stars_to_unlock) + " stars\nto unlock it.";
}

}  // namespace levelflow
