// Reads a level scene back into the text form: the board's cells with
// their wall sides, the pieces, the budget and, from the hint asset, the
// solution by letters. For levels made by hand, so they can be read,
// solved and compared in the text form.
#pragma once

#include <string>

#include "board/LevelDesc.h"

namespace tools {

class LevelBoard;

class LevelImporter {
public:
    static bool Import(const std::string& scene_path, const std::string& content_root, board::LevelDesc& out, std::string& error);
    // The same from a level scene loaded already (its pieces where the scene puts them).
    static bool Import(LevelBoard& loaded, const std::string& scene_path, const std::string& content_root, board::LevelDesc& out, std::string& error);
};

}  // namespace tools
