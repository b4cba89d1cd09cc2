// Turns a solved workshop board into a real level: its scene (the level
// frame with the board, a home-made game manager that counts nothing, no
// coin counter) and its hint asset from the solver's solution, both made
// at run time under SCENE_PATH, then loads it.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/BoardSolver.h"
#include "board/LevelDesc.h"
#include "board/ScriptableMovesData.h"

namespace workshop {

class WorkshopPlay {
public:
    static constexpr const char* SCENE_NAME = "My_Board";
    static constexpr const char* SCENE_PATH = "Scenes/Workshop_Boards/My_Board";
    static constexpr const char* HOME_SCENE = "Scenes/Workshop";

    static nlohmann::ordered_json Scene(const board::LevelDesc& level, const board::MoveBudget& budget);
    // The solution as the hints play it: per move, the piece's pivot where it
    // stands then, and the direction. False when a move does not move.
    static bool Hints(const board::LevelDesc& level, const std::vector<board::MoveDesc>& moves, board::ScriptableMovesData& out);
    // Makes both resources; false with a message.
    static bool Prepare(const board::LevelDesc& level, const std::vector<board::MoveDesc>& moves, const board::MoveBudget& budget, std::string& error);
};

}  // namespace workshop
