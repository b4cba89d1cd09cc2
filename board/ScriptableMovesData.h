// The authored solution of one level: per step, the world position of the
// object to move (where it stands at that step) and the board direction of
// the move (x = world x, y = world z). The resource of a level is
// "Level_Hints/Hints_" + the level scene's name; its form is in HINTS.md.
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace board {

class ScriptableMovesData {
public:
    static constexpr const char* RESOURCE_FOLDER = "Level_Hints/";
    static constexpr const char* RESOURCE_PREFIX = "Hints_";

    std::string name;
    std::vector<platform::Vec3> objects_pos;
    std::vector<platform::Vec2> directions;

    int StepCount() const { return static_cast<int>(std::min(objects_pos.size(), directions.size())); }

    static std::string ResourcePathFor(const std::string& level_scene_name);
    // None (and one logged error naming the resource) when the asset is
    // missing or not well formed; a broken asset gives no steps at all
    // rather than a wrong prefix of them.
    static std::optional<ScriptableMovesData> Load(const std::string& resource_path);
    static std::optional<ScriptableMovesData> Parse(const std::string& text, std::string& error);
    std::string ToJson() const;
};

}  // namespace board
