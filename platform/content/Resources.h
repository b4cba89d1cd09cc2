// Authored resources by path under the content root: text resources and data
// assets ("Level_Hints/Hints_Level_004" is content/Level_Hints/Hints_Level_004.json).
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace platform {

class Resources {
public:
    static void SetRoot(const std::string& content_root);
    static const std::string& Root();
    // The file behind a resource path: the path itself, else with .json or .txt.
    static std::optional<std::string> FileOf(const std::string& path);
    static bool Exists(const std::string& path) { return FileOf(path).has_value(); }
    static std::optional<std::string> LoadText(const std::string& path);
    // Parsed JSON; nullopt (and one logged error naming the file) when missing or broken.
    static std::optional<nlohmann::json> LoadJson(const std::string& path);
    // Resources made while the game runs (a scene built from data): found by
    // path before the content's files, until dropped or the process ends.
    // Their "file" is the path in angle brackets.
    static void Put(const std::string& path, std::string text);
    static void Drop(const std::string& path);
};

}  // namespace platform
