// Runs the game executable for what only the running game can tell: a
// level's solution played through the real level scene (`slidehaul sim`)
// and a screenshot of a level. Arguments go to the program as a list,
// never through a shell.
#pragma once

#include <string>
#include <vector>

#include "board/ScriptableMovesData.h"

namespace tools {

class SceneReplayer {
public:
    // Finds the executable (given, else beside this tool's build) and
    // checks that it has the sim command.
    bool Ready(const std::string& game_binary, std::string& why);
    // Plays the hints' moves in the scene; true when the level completed
    // with three stars.
    bool Play(const std::string& scene_path, const board::ScriptableMovesData& hints, std::string& message);
    bool Screenshot(const std::string& game_binary, const std::string& scene_path, const std::string& png, std::string& error);

    static std::string DefaultBinary();
    // Exit status of the program, its standard output in `out`; -1 when it
    // could not be started.
    static int RunProgram(const std::vector<std::string>& argv, std::string& out);

private:
    std::string binary;
    std::string work_dir;
};

}  // namespace tools
