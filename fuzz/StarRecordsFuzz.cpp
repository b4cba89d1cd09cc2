// Star records as kept in the saved data: every record read holds a star
// count a level can give, the area sums fit, and writing the records and
// reading them back gives the same records.
#include "fuzz/FuzzTargets.h"

#include "levelflow/LevelsStarData.h"
#include "levelflow/MapType.h"
#include "platform/core/Log.h"

namespace slidehaul_fuzz {

int FuzzStarRecords(const uint8_t* data, size_t size) {
    platform::Log::SetEcho(false);
    levelflow::LevelsStarData records = levelflow::LevelsStarData::FromJson(AsText(data, size));
    if (records.level_stars_data)
        for (const levelflow::LevelData& d : *records.level_stars_data)
            if (d.stars_collected < 0 || d.stars_collected > levelflow::LevelsStarData::MAX_STARS)
                FuzzFail("a star record holds " + std::to_string(d.stars_collected) + " stars");
    for (int area = 0; area <= 8; ++area) {
        const int sum = records.ReturnAreaStarsCollected(area);
        if (sum < 0) FuzzFail("an area sums to a negative star count");
    }
    levelflow::LevelsStarData again = levelflow::LevelsStarData::FromJson(records.ToJson());
    if (again.ToJson() != records.ToJson()) FuzzFail("star records change when written and read back");
    return 0;
}

}  // namespace slidehaul_fuzz
