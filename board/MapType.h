// The kind of a scene and the area key of the open world. Values are fixed:
// they are stored (by name) in star records and authored per scene.
#pragma once

#include <string>

namespace board {

struct MAP_TYPE {
    static constexpr int TOWN = 0;
    static constexpr int OCEAN = 1;
    static constexpr int SUBURBS = 2;
    static constexpr int FARM = 3;
    static constexpr int WESTERN = 4;
    static constexpr int WINTER = 5;
    static constexpr int LEVEL = 6;
    static constexpr int STARTSCENE = 7;
    static constexpr int BONUS = 8;
    static constexpr int MAIN_MAP = 9;

    static std::string Name(int value);
    // The value of a name ("SUBURBS"); -1 for no kind.
    static int FromName(const std::string& name);
};

}  // namespace board
