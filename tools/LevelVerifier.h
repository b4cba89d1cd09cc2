// Proves shipped levels good: each scene loads, is solvable with the
// board's own rules, its move budget is at least its optimum, its hint
// asset replays to a full truck within the budget, it matches its text
// form when it has one, and its solution plays to completion with three
// stars through the real level scene.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "board/ScriptableMovesData.h"

namespace tools {

struct VerifyRow {
    std::string name;          // Level_012 or Bonus_Levels/Bonus_01
    bool ok = false;
    int optimum = -1;
    int budget = 0;
    int hint_moves = -1;
    double solve_ms = 0;
    size_t states = 0;
    std::string replay;        // what the replay through the scene said
    std::vector<std::string> problems;
};

// Plays a level's solution through the game's own level scene and says
// whether it completed with three stars; `message` tells what happened.
using SceneReplay = std::function<bool(const std::string& scene_path, const board::ScriptableMovesData& hints, std::string& message)>;

class LevelVerifier {
public:
    // Scene paths of every shipped puzzle level (build order) and bonus level.
    static std::vector<std::string> AllLevels(const std::string& content_root);
    static VerifyRow Verify(const std::string& scene_path, const std::string& content_root, const SceneReplay& replay);
    // The area lists of the level selection (content/Levels/LevelLists.json):
    // they cover levels 1 to level_count without gaps, in order of their
    // star requirements, and every bonus level named there has a scene.
    static std::vector<std::string> CheckLevelLists(const std::string& content_root);
    static std::string FormatRow(const VerifyRow& row);
    static std::string Header();
};

}  // namespace tools
