/*
 * Converts map type values to their names and back through one table.
 */
#include "board/MapType.h"

namespace board {

namespace {
// Indexed by value, so the order must match the constants in MAP_TYPE, with MAIN_MAP last.
const char* const MAP_TYPE_NAMES[] = {"TOWN", "OCEAN", "SUBURBS", "FARM", "WESTERN", "WINTER", "LEVEL", "STARTSCENE", "BONUS", "MAIN_MAP"};
}  // namespace

std::string MAP_TYPE::Name(int value) { return value >= 0 && value <= MAIN_MAP ? MAP_TYPE_NAMES[value] : std::string(); }

int MAP_TYPE::FromName(const std::string& name) {
    for (int value = 0; value <= MAIN_MAP; ++value)
        if (name == MAP_TYPE_NAMES[value]) return value;
    return -1;
}

}  // namespace board
