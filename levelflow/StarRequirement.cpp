/*
 * Answers which stars an area needs and which area follows it from one table, AREA_ORDER.
 */
#include "levelflow/StarRequirement.h"

#include "levelflow/MapType.h"

namespace levelflow {

namespace {

struct AreaStep {
    int map, stars;
};
// Row order is the opening order NextArea follows, so a new area goes at its place in the
// sequence.
constexpr AreaStep AREA_ORDER[] = {{MAP_TYPE::SUBURBS, STAR_REQUIREMENT::SUBURBS}, {MAP_TYPE::FARM, STAR_REQUIREMENT::FARM},
                                   {MAP_TYPE::OCEAN, STAR_REQUIREMENT::OCEAN},     {MAP_TYPE::TOWN, STAR_REQUIREMENT::TOWN},
                                   {MAP_TYPE::WESTERN, STAR_REQUIREMENT::WESTERN}, {MAP_TYPE::WINTER, STAR_REQUIREMENT::WINTER}};
constexpr int AREA_COUNT = static_cast<int>(sizeof(AREA_ORDER) / sizeof(AREA_ORDER[0]));

}  // namespace

int STAR_REQUIREMENT::ForMap(int map_type) {
    for (const AreaStep& s : AREA_ORDER)
        if (s.map == map_type) return s.stars;
    // An unlisted map needs no stars.
    return 0;
}

int STAR_REQUIREMENT::NextArea(int map_type) {
    // Stops before the last row, which has no successor: FARM gives OCEAN, WINTER falls through to
    // -1.
    for (int i = 0; i + 1 < AREA_COUNT; ++i)
        if (AREA_ORDER[i].map == map_type) return AREA_ORDER[i + 1].map;
    return -1;
}

}  // namespace levelflow
