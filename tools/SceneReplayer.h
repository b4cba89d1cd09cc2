// What only the running game can tell: a level's solution played through
// the real level scene by the game's own level sim (in this process, with a
// fresh data directory, pressing and swiping the pieces through the pointer
// path), and a screenshot of a level by the game executable (arguments go
// to the program as a list, never through a shell).
#pragma once

#include <string>
#include <vector>

#include "board/ScriptableMovesData.h"

namespace tools {

class SceneReplayer {
public:
    explicit SceneReplayer(std::string content_root) : content(std::move(content_root)) {}
    ~SceneReplayer();
    // Plays the hints' moves in the scene; true when the level completed
    // with three stars.
    bool Play(const std::string& scene_path, const board::ScriptableMovesData& hints, std::string& message);
    bool Screenshot(const std::string& game_binary, const std::string& scene_path, const std::string& png, std::string& error);

    static std::string DefaultBinary();
    // Exit status of the program, its standard output in `out`; -1 when it
    // could not be started.
    static int RunProgram(const std::vector<std::string>& argv, std::string& out);

private:
    std::string content;
    std::string data_dir;
};

}  // namespace tools
