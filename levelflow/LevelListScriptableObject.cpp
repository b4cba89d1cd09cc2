/*
 * Builds the fixed table of six puzzle areas on the first call and returns the same const list
 * ever after; the level ranges join without gaps from 1 to 71.
 */
#include "levelflow/LevelListScriptableObject.h"

#include "levelflow/StarRequirement.h"

namespace levelflow {

const std::vector<LevelListScriptableObject>& LevelListScriptableObject::Shipped() {
    static const std::vector<LevelListScriptableObject> lists = {
        {"Suburbs", 1, 12, STAR_REQUIREMENT::SUBURBS}, {"Farm", 13, 24, STAR_REQUIREMENT::FARM},
        {"Beach", 25, 36, STAR_REQUIREMENT::OCEAN},    {"Downtown", 37, 48, STAR_REQUIREMENT::TOWN},
        {"Western", 49, 60, STAR_REQUIREMENT::WESTERN}, {"Winter", 61, 71, STAR_REQUIREMENT::WINTER},
    };
    return lists;
}

}  // namespace levelflow
