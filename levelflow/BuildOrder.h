// The game's scenes in build order, read from "build_order.json": each
// scene's build index, path and name, its kind (a MAP_TYPE value) and, for
// a puzzle level, its level number; an area map also has the name the
// analytics know it by. The document's "scenes" list gives the order, its
// "kinds" give the kinds, by scene path or, for a path ending in "/", for
// every scene of that folder. Puzzle levels are numbered from 1 in build
// order.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace levelflow {

class BuildOrder {
public:
    static constexpr const char* FILE_NAME = "build_order";

    struct Scene {
        int build_index = -1;
        std::string path;   // "Scenes/Puzzle_levels/Level_001"
        std::string name;   // "Level_001"
        int map = -1;       // MAP_TYPE; -1 for a scene of no kind (the intro)
        int level = 0;      // puzzle level number; 0 for every other scene
        std::string area;   // "suburbs" for an area map; empty for the others
    };

    // The table of the content in use (Resources::Root()), read once per
    // content root; empty, with one logged error, when the file is broken.
    static const BuildOrder& Content();

    // Reads a parsed document; false with the reason, the table then empty.
    bool Read(const nlohmann::json& doc, std::string* error);

    const std::vector<Scene>& Scenes() const { return scenes; }
    const Scene* AtIndex(int build_index) const;
    const Scene* WithPath(const std::string& path) const;
    // The first scene of a kind; -1 when there is none.
    int IndexOfMap(int map) const;
    // The scene of puzzle level `level`; -1 when there is none.
    int IndexOfLevel(int level) const;
    // The level number of a build index; 0 when it is no puzzle level.
    int LevelAt(int build_index) const;
    // A menu or a map: a scene of the order ahead of the first puzzle level.
    bool BeforeLevels(int build_index) const;
    // An area map or the build map.
    bool IsMap(int build_index) const;
    int StartMenuIndex() const;

    // A scene as a player or a test names it: a build index ("12"), a
    // scene path ("Scenes/Farm") or a scene's name ("Level_005",
    // "Bonus_Level_01", also one in a folder of kinds that the order does
    // not list). The path when the content has that scene, else empty.
    std::string Resolve(const std::string& scene) const;

private:
    bool ReadScenes(const nlohmann::json& doc, std::string* error);

    std::vector<Scene> scenes;
    std::vector<std::string> kind_folders;
};

}  // namespace levelflow
