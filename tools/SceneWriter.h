// Turns a level in text form into its level scene document and its hint
// asset. A level scene is the shared level frame (camera, light, truck and
// platform, move counter, completion screen, game manager: the template
// Templates/LevelFrame when present) plus the level's own board and
// objects, built from the shared cell and object templates.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "tools/LevelDesc.h"

namespace tools {

class SceneWriter {
public:
    // The scene document of a level; `budget` goes to the truck platform.
    static nlohmann::ordered_json Scene(const LevelDesc& level, int budget);
    // The yaw (degrees about the vertical axis) that turns a wall part so
    // that its walls stand on the given sides; -1 for sides no part shows.
    static int WallYaw(uint8_t walls);
    static std::string ScenePath(const LevelDesc& level);   // "Scenes/Level_012"
    static std::string HintPath(const LevelDesc& level);    // "Level_Hints/Hints_Level_012"
};

}  // namespace tools
