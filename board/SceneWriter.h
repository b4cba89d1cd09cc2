// Turns a level in text form into its level scene document. A level scene
// is the level frame (camera, light, game manager, truck with its platform,
// move counter, completion screen: content/Levels/LevelFrame.json, the
// frame of the hand-made first levels) with the truck beside the goals and
// the camera over the board, plus the board's cells and the pieces, made
// from the shared templates Templates/Cells/* and Templates/Pieces/*.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "board/LevelDesc.h"

namespace board {

class SceneWriter {
public:
    // The scene document of a level; `budget` goes to the truck platform.
    static nlohmann::ordered_json Scene(const LevelDesc& level, int budget);
    // The piece template of an object ("Templates/Pieces/Crate2V"); empty
    // when no template has that kind and shape.
    static std::string PieceTemplate(const ObjectDesc& object);
    // Where the puzzle level scenes live (the game manager loads them from there).
    static constexpr const char* LEVELS_FOLDER = "Scenes/Puzzle_levels/";
    static constexpr const char* FRAME_FILE = "Levels/LevelFrame.json";
    static constexpr const char* BORDER_TEMPLATE = "Levels/Templates/CellBorder";
    static constexpr const char* OBSTACLE_TEMPLATE = "Templates/Obstacles/Flowerpot";
    // The yaw (degrees about the vertical axis) that turns a wall part so
    // that its walls stand on the given sides; -1 for sides no part shows.
    static int WallYaw(uint8_t walls);
    static std::string ScenePath(const LevelDesc& level);   // "Scenes/Puzzle_levels/Level_012"
    static std::string HintPath(const LevelDesc& level);    // "Level_Hints/Hints_Level_012"
};

}  // namespace board
