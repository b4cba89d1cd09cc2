/*
 * Turns a resource path into text or parsed JSON. A process-wide table of texts made at run time
 * is asked first, then the files under the root folder. FileOf decides which paths are acceptable
 * and where they lead, and LoadText and LoadJson build on its answer and on each other.
 */
#include "platform/content/Resources.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/core/Log.h"

namespace platform {

namespace {
std::string& RootPath() {
    static std::string root = "content";
    return root;
}
std::map<std::string, std::string>& Made() {
    static std::map<std::string, std::string> made;
    return made;
}
}  // namespace

void Resources::Put(const std::string& path, std::string text) { Made()[path] = std::move(text); }
void Resources::Drop(const std::string& path) { Made().erase(path); }

void Resources::SetRoot(const std::string& content_root) { RootPath() = content_root; }
const std::string& Resources::Root() { return RootPath(); }

std::optional<std::string> Resources::FileOf(const std::string& path) {
    // This comes before the table and the disk, so it holds for made texts too. The test is on
    // plain text: "a..b" is refused along with "../a".
    if (path.empty() || path.find("..") != std::string::npos || path[0] == '/') return std::nullopt;
    if (Made().count(path)) return "<" + path + ">";
    namespace fs = std::filesystem;
    // The bare path wins, then .json, then .txt: with both Hints.json and Hints.txt on disk,
    // "Hints" gives the JSON file.
    for (const char* ext : {"", ".json", ".txt"}) {
        fs::path p = fs::path(RootPath()) / (path + ext);
        std::error_code ec;
        if (fs::is_regular_file(p, ec)) return p.string();
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
    if (auto made = Made().find(path); made != Made().end() && FileOf(path)) return made->second;
    auto file = FileOf(path);
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::optional<nlohmann::json> Resources::LoadJson(const std::string& path) {
    auto text = LoadText(path);
    if (!text) {
        Log::Error("Resource not found: " + path);
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(*text);
    } catch (const nlohmann::json::exception& e) {
        // parse_error, or out_of_range for a number beyond a double.
        Log::Error(*FileOf(path) + ": broken JSON: " + e.what());
        return std::nullopt;
    }
}

}  // namespace platform
