// The game's folders stand in tiers, bottom to top; a file may include
// headers of its own tier and of the tiers below it, never of one above.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace layout {

// Bottom to top. Folders of one entry share a tier: the tests, the
// benchmarks, the fuzz targets and the web page sit above everything.
const std::vector<std::vector<std::string>>& IncludeTiers();

struct UpwardInclude {
    std::string file;      // relative to the root, "board/TruckPlatform.cpp"
    int line = 0;
    std::string header;    // as written, "levelflow/GameManager.h"

    std::string Describe() const;
};

// An include or a link allowed against the order, with its reason.
struct TierException {
    std::string folder;   // of the including file or linking target, "tools"
    std::string target;   // the header ("app/Runtime.h") or the library ("app_runtime")
    std::string reason;
};
const std::vector<TierException>& TierExceptions();

// The tier of a top folder; -1 for a folder outside the tiers.
int TierOf(const std::string& folder);

// Every include under `root` whose header lies in a higher tier than the
// file that includes it, but for the exceptions given.
std::vector<UpwardInclude> FindUpwardIncludes(const std::filesystem::path& root,
                                              const std::vector<TierException>& exceptions = TierExceptions());

}  // namespace layout
