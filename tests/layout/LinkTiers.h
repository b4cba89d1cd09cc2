// The libraries of the game's folders stand in the same tiers as their
// headers: a library links libraries of its own tier and of the tiers
// below it, never one above, so CMake is never told to link a cycle.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tests/layout/IncludeTiers.h"

namespace layout {

struct UpwardLink {
    std::string file;     // the CMakeLists.txt that declares it, "board/CMakeLists.txt"
    std::string target;   // "board"
    std::string library;  // "levelflow"

    std::string Describe() const;
};

// Every link declared in the CMakeLists.txt files of the tiers' folders from
// a target to a library made in a higher tier, but for the exceptions given
// (whose `target` names the library).
std::vector<UpwardLink> FindUpwardLinks(const std::filesystem::path& root,
                                        const std::vector<TierException>& exceptions = TierExceptions());

}  // namespace layout
