// Builds a level from its text form: the scene with a budget derived from
// the optimum, and the hint asset from the authored (or an optimal) solution.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/ScriptableMovesData.h"
#include "board/LevelDesc.h"
#include "tools/LevelSolver.h"

namespace tools {

struct BuiltLevel {
    board::LevelDesc level;
    int optimum = -1;
    int budget = 0;
    nlohmann::ordered_json scene;
    board::ScriptableMovesData hints;
    SolveResult solve;
};

class LevelBuilder {
public:
    // False with a message when the level is unsolvable, its authored
    // solution does not finish it, or its budget is below the optimum.
    static bool Build(const board::LevelDesc& level, BuiltLevel& out, std::string& error);
    // Moves of the solver named by the objects' letters.
    static std::vector<board::MoveDesc> NameMoves(const board::LevelDesc& level, const LevelBoard& board, const std::vector<SolveStep>& steps);
    // Moves by letter turned into positioned steps, played on the board.
    static bool PlaceMoves(const board::LevelDesc& level, LevelBoard& board, const std::vector<board::MoveDesc>& moves, std::vector<SolveStep>& out,
                           std::string& error);
    static board::ScriptableMovesData Hints(const board::LevelDesc& level, const std::vector<SolveStep>& steps);
    // Writes the scene and the hint asset under the content root.
    static bool Write(const BuiltLevel& built, const std::string& content_root, std::string& error);
};

}  // namespace tools
