/*
 * Looks up an area's name by position, so the table order must follow the constants in MAP_TYPE.
 */
#include "levelflow/MapType.h"

namespace levelflow {

std::string MAP_TYPE::Name(int value) {
    static const char* names[] = {"TOWN", "OCEAN", "SUBURBS", "FARM", "WESTERN", "WINTER", "LEVEL", "STARTSCENE", "BONUS", "MAIN_MAP"};
    return value >= 0 && value <= MAIN_MAP ? names[value] : std::string();
}

}  // namespace levelflow
