#include "board/MapType.h"

namespace board {

std::string MAP_TYPE::Name(int value) {
    static const char* names[] = {"TOWN", "OCEAN", "SUBURBS", "FARM", "WESTERN", "WINTER", "LEVEL", "STARTSCENE", "BONUS", "MAIN_MAP"};
    return value >= 0 && value <= MAIN_MAP ? names[value] : std::string();
}

}  // namespace board
