// The best result of one level: its scene name, the stars of its best
// rating (0..3) and the name of the area it belongs to.
#pragma once

#include <string>

namespace levelflow {

class LevelData {
public:
    std::string level_name;
    int stars_collected = 0;
    std::string area_name;
};

}  // namespace levelflow
