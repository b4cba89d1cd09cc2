/*
 * Answers how many stars an area needs and which area follows it, both from one table.
 */
#include "world/StarRequirement.h"

#include "levelflow/MapType.h"

namespace world {

namespace {

using levelflow::MAP_TYPE;

struct Step {
    int map, stars;
};
// Row order is the opening order that NextArea follows, so a new area has to be inserted at its
// place.
constexpr Step ORDER[] = {{MAP_TYPE::SUBURBS, STAR_REQUIREMENT::SUBURBS}, {MAP_TYPE::FARM, STAR_REQUIREMENT::FARM},
                          {MAP_TYPE::OCEAN, STAR_REQUIREMENT::OCEAN},     {MAP_TYPE::TOWN, STAR_REQUIREMENT::TOWN},
                          {MAP_TYPE::WESTERN, STAR_REQUIREMENT::WESTERN}, {MAP_TYPE::WINTER, STAR_REQUIREMENT::WINTER}};
constexpr int COUNT = static_cast<int>(sizeof(ORDER) / sizeof(ORDER[0]));

}  // namespace

int STAR_REQUIREMENT::ForMap(int map_type) {
    for (const Step& s : ORDER)
        if (s.map == map_type) return s.stars;
    // A map outside the table needs no stars.
    return 0;
}

int STAR_REQUIREMENT::NextArea(int map_type) {
    // Stops one row early so that ORDER[i + 1] exists; WINTER, the last row, ends at -1.
    for (int i = 0; i + 1 < COUNT; ++i)
        if (ORDER[i].map == map_type) return ORDER[i + 1].map;
    return -1;
}

}  // namespace world
