/*
 * Finds links that point up the tiers by reading the CMake files as text, without running CMake.
 * ReadCMakeFiles loads them with comments cut off, and Calls picks out the words of a given
 * command. FindUpwardLinks uses these twice: first to learn which folder creates which target,
 * then to compare the two ends of the declared links. The ranking and the exceptions are those of
 * the include check.
 */
#include "tests/layout/LinkTiers.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

namespace layout {

namespace fs = std::filesystem;

std::string UpwardLink::Describe() const { return file + ": " + target + " links " + library; }

namespace {

struct CMakeFile {
    std::string folder;     // top folder, "platform"
    std::string relative;   // "platform/core/CMakeLists.txt"
    std::string text;       // without comments
};

std::string WithoutComments(std::istream& in) {
    std::string out, line;
    while (std::getline(in, line)) {
        const size_t hash = line.find('#');
        // The line break is put back so that the last word of a line does not run into the first
        // word of the next.
        out += (hash == std::string::npos ? line : line.substr(0, hash)) + "\n";
    }
    return out;
}

std::vector<CMakeFile> ReadCMakeFiles(const fs::path& root) {
    std::vector<CMakeFile> files;
    for (const auto& tier : IncludeTiers())
        for (const std::string& folder : tier) {
            const fs::path dir = root / folder;
            if (!fs::is_directory(dir)) continue;
            std::vector<fs::path> paths;
            for (const auto& entry : fs::recursive_directory_iterator(dir))
                if (entry.is_regular_file() && entry.path().filename() == "CMakeLists.txt") paths.push_back(entry.path());
            std::sort(paths.begin(), paths.end());
            for (const fs::path& p : paths) {
                std::ifstream in(p);
                files.push_back({folder, fs::relative(p, root).generic_string(), WithoutComments(in)});
            }
        }
    return files;
}

// The words of each call of `command`, its parentheses' contents split on blanks.
std::vector<std::vector<std::string>> Calls(const std::string& text, const std::string& command) {
    std::vector<std::vector<std::string>> calls;
    // The word boundary keeps a longer name that ends in the command, such as my_add_library, from
    // matching; blanks before the parenthesis are allowed.
    const std::regex start("\\b" + command + "\\s*\\(");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), start); it != std::sregex_iterator(); ++it) {
        const size_t open = static_cast<size_t>(it->position() + it->length());
        const size_t close = text.find(')', open);
        // With no closing parenthesis after this point, a later call could not have one either, so
        // the search ends.
        if (close == std::string::npos) break;
        std::istringstream words(text.substr(open, close - open));
        std::vector<std::string> call;
        for (std::string w; words >> w;) call.push_back(w);
        // Empty calls are dropped, so callers can read call[0] without a check.
        if (!call.empty()) calls.push_back(call);
    }
    return calls;
}

bool LinkExcepted(const std::vector<TierException>& exceptions, const std::string& folder, const std::string& library) {
    for (const TierException& e : exceptions)
        if (e.folder == folder && e.target == library) return true;
    return false;
}

}  // namespace

std::vector<UpwardLink> FindUpwardLinks(const fs::path& root, const std::vector<TierException>& exceptions) {
    const std::vector<CMakeFile> files = ReadCMakeFiles(root);
    // Filled from the whole set of files before a link is judged, since a target may link a
    // library that is declared in a file read later. emplace keeps the first folder if a name is
    // declared twice.
    std::map<std::string, std::string> folder_of;
    for (const CMakeFile& f : files)
        for (const char* command : {"add_library", "add_executable"})
            for (const auto& call : Calls(f.text, command)) folder_of.emplace(call[0], f.folder);

    std::vector<UpwardLink> found;
    for (const CMakeFile& f : files)
        for (const auto& call : Calls(f.text, "target_link_libraries")) {
            auto from = folder_of.find(call[0]);
            // A target that no tier folder creates has no tier to compare.
            if (from == folder_of.end()) continue;
            // Word 0 is the target itself. Keywords such as PUBLIC and outside libraries are not
            // in the map, so the lookup below skips them.
            for (size_t i = 1; i < call.size(); ++i) {
                auto to = folder_of.find(call[i]);
                if (to == folder_of.end() || TierOf(to->second) <= TierOf(from->second)) continue;
                // The exception is matched on the folder that creates the target, not on the
                // target's name: an entry for tools and app_runtime covers the targets made under
                // tools.
                if (LinkExcepted(exceptions, from->second, call[i])) continue;
                found.push_back({f.relative, call[0], call[i]});
            }
        }
    return found;
}

}  // namespace layout
