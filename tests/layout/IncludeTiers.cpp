/*
 * Ranks the game's top folders and finds the quoted includes that point up the ranking.
 * FindUpwardIncludes goes through the tiers from the bottom, collects and sorts the source files
 * of a folder, and passes them to ScanFile, which compares the folder's tier with that of the
 * header's first folder and appends what breaks the order to one shared list. The tier and
 * exception tables are built on first use and handed out by const reference.
 */
#include "tests/layout/IncludeTiers.h"

#include <algorithm>
#include <fstream>
#include <regex>

namespace layout {

namespace fs = std::filesystem;

// The position in the outer list is the tier number: platform is 0, board 4, app 11 and tests 12.
// A new tier goes in at its place in the order, and the numbers above it shift by themselves.
const std::vector<std::vector<std::string>>& IncludeTiers() {
    static const std::vector<std::vector<std::string>> tiers = {
        {"platform"}, {"services"}, {"analytics"}, {"ads"},  {"board"}, {"levelflow"}, {"world"},
        {"town"},     {"workshop"}, {"console"},   {"tools"}, {"app"},  {"tests", "bench", "fuzz", "web"}};
    return tiers;
}

const std::vector<TierException>& TierExceptions() {
    static const std::vector<TierException> exceptions = {
        {"tools", "app/Runtime.h", "the level tool replays and inspects levels through the game's own runtime, as the player's game runs them"},
        {"tools", "app_runtime", "the level tool links the game's runtime it replays levels with"},
    };
    return exceptions;
}

int TierOf(const std::string& folder) {
    const auto& tiers = IncludeTiers();
    // The -1 for an unknown folder is below the lowest tier, so a header from such a folder does
    // not count as upward.
    for (size_t i = 0; i < tiers.size(); ++i)
        for (const std::string& name : tiers[i])
            if (name == folder) return static_cast<int>(i);
    return -1;
}

std::string UpwardInclude::Describe() const { return file + ":" + std::to_string(line) + ": includes " + header; }

namespace {

bool IsSource(const fs::path& p) {
    const std::string ext = p.extension().string();
    return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".cc" || ext == ".inc";
}

// Without a slash, find gives npos and the whole string is returned.
std::string TopFolder(const std::string& relative) { return relative.substr(0, relative.find('/')); }

bool Excepted(const std::vector<TierException>& exceptions, const std::string& folder, const std::string& header) {
    for (const TierException& e : exceptions)
        if (e.folder == folder && e.target == header) return true;
    return false;
}

void ScanFile(const fs::path& root, const fs::path& file, const std::string& folder, const std::vector<TierException>& exceptions,
              std::vector<UpwardInclude>& out) {
    const int tier = TierOf(folder);
    // The raw string needs its own delimiter because the pattern contains a parenthesis followed
    // by a quote. Angle-bracket includes do not match, so system headers are left out.
    static const std::regex include_line(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::ifstream in(file);
    std::string text;
    int line = 0;
    const std::string relative = fs::relative(file, root).generic_string();
    while (std::getline(in, text)) {
        // Counted before the match, so blank lines and other code keep the reported number right.
        ++line;
        std::smatch m;
        if (!std::regex_search(text, m, include_line)) continue;
        const std::string header = m[1].str();
        // A name without a folder is the including file's neighbour.
        if (header.find('/') == std::string::npos) continue;
        const int target = TierOf(TopFolder(header));
        if (target > tier && !Excepted(exceptions, folder, header)) out.push_back({relative, line, header});
    }
}

}  // namespace

std::vector<UpwardInclude> FindUpwardIncludes(const fs::path& root, const std::vector<TierException>& exceptions) {
    std::vector<UpwardInclude> found;
    for (const auto& tier : IncludeTiers())
        for (const std::string& folder : tier) {
            const fs::path dir = root / folder;
            // A tier folder may be absent, which lets a test tree hold just the folders it needs.
            if (!fs::is_directory(dir)) continue;
            std::vector<fs::path> files;
            for (const auto& entry : fs::recursive_directory_iterator(dir))
                if (entry.is_regular_file() && IsSource(entry.path())) files.push_back(entry.path());
            // Directory order is the file system's; the report reads the same everywhere.
            std::sort(files.begin(), files.end());
            for (const fs::path& file : files) ScanFile(root, file, folder, exceptions, found);
        }
    return found;
}

}  // namespace layout
