// The levels of one area as the level list shows them: a title, the first
// and last level numbers (inclusive) and the stars that open the area.
#pragma once

#include <string>
#include <vector>

namespace levelflow {

struct LevelListScriptableObject {
    std::string area_name;
    int first_level = 1;
    int last_level = 1;
    int star_requirement = 0;

    // The shipped areas of all the puzzle levels, in the order they open.
    static const std::vector<LevelListScriptableObject>& Shipped();
};

}  // namespace levelflow
