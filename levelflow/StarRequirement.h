// Total stars needed to open each area, by the area's MAP_TYPE; areas in
// the order they open. The build map needs none.
#pragma once

namespace levelflow {

struct STAR_REQUIREMENT {
    static constexpr int SUBURBS = 0;
    static constexpr int FARM = 20;
    static constexpr int OCEAN = 40;
    static constexpr int TOWN = 60;
    static constexpr int WESTERN = 80;
    static constexpr int WINTER = 100;

    static int ForMap(int map_type);
    // The area that opens after `map_type`; -1 after the last one and for
    // scenes that are no area.
    static int NextArea(int map_type);
};

}  // namespace levelflow
