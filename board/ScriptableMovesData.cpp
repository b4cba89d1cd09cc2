/*
 * Reads a level's solution from JSON into two parallel lists, positions and directions, and writes
 * it back. Load fetches the text and passes it to Parse, which checks every step before returning
 * anything. The first bad step discards the whole result, and its index goes into the error that
 * Load logs.
 */
#include "board/ScriptableMovesData.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/content/Resources.h"
#include "platform/core/Log.h"

namespace board {

namespace {

// Demands exactly n numbers. On failure out may be partly written, so callers must not use it
// then.
bool ReadNumbers(const nlohmann::json& j, float* out, size_t n) {
    if (!j.is_array() || j.size() != n) return false;
    for (size_t i = 0; i < n; ++i) {
        if (!j[i].is_number()) return false;
        out[i] = j[i].get<float>();
        // A value such as 1e39 is a valid JSON number but becomes infinite as a float.
        if (!std::isfinite(out[i])) return false;
    }
    return true;
}

}  // namespace

std::string ScriptableMovesData::ResourcePathFor(const std::string& level_scene_name) {
    return std::string(RESOURCE_FOLDER) + RESOURCE_PREFIX + level_scene_name;
}

std::optional<ScriptableMovesData> ScriptableMovesData::Parse(const std::string& text, std::string& error) {
    // With exceptions turned off, malformed text comes back as a discarded value instead of a
    // throw.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    auto steps = doc.find("steps");
    if (steps == doc.end() || !steps->is_array()) {
        error = "no \"steps\" list";
        return std::nullopt;
    }
    ScriptableMovesData data;
    if (auto n = doc.find("name"); n != doc.end() && n->is_string()) data.name = n->get<std::string>();
    for (size_t i = 0; i < steps->size(); ++i) {
        const nlohmann::json& s = (*steps)[i];
        float p[3], d[2];
        // The contains checks must come first, because indexing a const JSON object with a missing
        // key is undefined.
        if (!s.is_object() || !s.contains("position") || !s.contains("direction") || !ReadNumbers(s["position"], p, 3) ||
            !ReadNumbers(s["direction"], d, 2)) {
            error = "step " + std::to_string(i) + " needs \"position\" [x, y, z] and \"direction\" [x, y]";
            return std::nullopt;
        }
        // A move goes along one board axis by one unit.
        bool axis = (std::fabs(d[0]) == 1.0f && d[1] == 0.0f) || (d[0] == 0.0f && std::fabs(d[1]) == 1.0f);
        if (!axis) {
            error = "step " + std::to_string(i) + " direction must be one of [1,0] [-1,0] [0,1] [0,-1]";
            return std::nullopt;
        }
        data.objects_pos.push_back({p[0], p[1], p[2]});
        data.directions.push_back({d[0], d[1]});
    }
    return data;
}

std::optional<ScriptableMovesData> ScriptableMovesData::Load(const std::string& resource_path) {
    auto text = platform::Resources::LoadText(resource_path);
    if (!text) return std::nullopt;
    std::string error;
    auto data = Parse(*text, error);
    if (!data) {
        platform::Log::Error("Hint solution " + resource_path + ": " + error);
        return std::nullopt;
    }
    if (data->name.empty()) {
        // A nameless solution takes the last part of its path: "Level_Hints/Hints_A" gives
        // "Hints_A".
        size_t slash = resource_path.find_last_of('/');
        data->name = slash == std::string::npos ? resource_path : resource_path.substr(slash + 1);
    }
    return data;
}

std::string ScriptableMovesData::ToJson() const {
    // One step per line, so a diff of two solutions reads step by step.
    std::string out = "{\n \"name\": " + nlohmann::json(name).dump() + ",\n \"steps\": [";
    for (int i = 0; i < StepCount(); ++i) {
        const auto& p = objects_pos[i];
        const auto& d = directions[i];
        // The ordered type keeps position ahead of direction; the plain one would sort the keys
        // alphabetically.
        nlohmann::ordered_json step;
        step["position"] = {p.x, p.y, p.z};
        step["direction"] = {d.x, d.y};
        out += (i ? ",\n  " : "\n  ") + step.dump();
    }
    // With no steps the brackets close at once, giving an empty list on one line.
    out += StepCount() ? "\n ]\n}" : "]\n}";
    return out;
}

}  // namespace board
